#include "platform/fps/Squad.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/Layers.h"

namespace fps {
namespace {

constexpr float kRunHeight = 1.0f;  // metres above the feet a run to cover must be clear at

template <class T>
void Drop(std::vector<engine::Ref<T>>& list, const T& item) {
  std::erase_if(list, [&](const engine::Ref<T>& ref) { return !ref || ref.get() == &item; });
}

}  // namespace

void Squad::Join(EnemyAI& guard) {
  for (const auto& member : members_)
    if (member.get() == &guard) return;
  members_.emplace_back(guard);
}

void Squad::Leave(EnemyAI& guard) {
  Drop(members_, guard);
  ReleaseCover(guard);
  StopAdvancing(guard);
}

void Squad::Update() {
  // The members due to look this frame, and one physics query for all their lines of sight.
  const double now = engine().time().time;
  if (!(engine().time().deltaTime > 0.0f)) return;
  looking_.clear();
  sightLines_.clear();
  for (size_t i = 0; i < members_.size(); ++i) {
    EnemyAI* guard = members_[i].get();
    if (!guard || !guard->isActiveAndEnabled() || !guard->LookDue(now)) continue;
    if (const auto line = guard->BeginLook(now)) {
      looking_.push_back(guard);
      sightLines_.push_back(*line);
    }
  }
  if (looking_.empty()) return;
  const std::vector<bool> clear = engine().physics().LinesClear(sightLines_, kSightMask);
  for (size_t i = 0; i < looking_.size(); ++i) looking_[i]->FinishLook(clear[i]);
}

void Squad::Hear(NoiseKind kind, const glm::vec3& at, float reach, const EnemyAI* source) {
  // A shout may alert others who shout in turn: hearing only queues, so this list holds still.
  for (size_t i = 0; i < members_.size(); ++i) {
    EnemyAI* guard = members_[i].get();
    if (guard && guard != source && guard->isActiveAndEnabled()) guard->Hear(kind, at, reach);
  }
}

const glm::vec3* Squad::ReserveCover(EnemyAI& guard, const glm::vec3& from) {
  coverHolders_.resize(coverPoints.size());
  ReleaseCover(guard);
  // The free points within reach, nearest first, and one physics query for every run.
  std::vector<std::pair<float, size_t>> candidates;
  for (size_t i = 0; i < coverPoints.size(); ++i) {
    const float distance = glm::length(coverPoints[i] - from);
    if (!coverHolders_[i] && distance <= coverSearchRange) candidates.emplace_back(distance, i);
  }
  if (candidates.empty()) return nullptr;
  std::sort(candidates.begin(), candidates.end());
  const glm::vec3 lift(0.0f, kRunHeight, 0.0f);
  std::vector<std::pair<glm::vec3, glm::vec3>> runs;
  for (const auto& [distance, i] : candidates) runs.emplace_back(from + lift, coverPoints[i] + lift);
  const std::vector<bool> clear = engine().physics().LinesClear(runs, kSolidMask);
  int best = -1;
  for (size_t c = 0; c < candidates.size() && best < 0; ++c)
    if (clear[c] || candidates[c].first <= 0.01f) best = static_cast<int>(candidates[c].second);
  if (best < 0) return nullptr;
  coverHolders_[static_cast<size_t>(best)] = engine::Ref<EnemyAI>(guard);
  return &coverPoints[static_cast<size_t>(best)];
}

void Squad::ReleaseCover(EnemyAI& guard) {
  for (auto& holder : coverHolders_)
    if (holder.get() == &guard) holder = {};
}

bool Squad::TryAdvance(EnemyAI& guard) {
  Drop(advancing_, guard);
  if (advancing() >= maxAdvancing) return false;
  advancing_.emplace_back(guard);
  return true;
}

void Squad::StopAdvancing(EnemyAI& guard) { Drop(advancing_, guard); }

int Squad::advancing() const {
  return static_cast<int>(std::count_if(advancing_.begin(), advancing_.end(),
                                        [](const auto& ref) { return ref && ref->isActiveAndEnabled(); }));
}

void MakeNoise(engine::Engine& engine, NoiseKind kind, const glm::vec3& at, float reach, const EnemyAI* source) {
  for (Squad* squad : engine.FindAllActive<Squad>()) squad->Hear(kind, at, reach, source);
}

}  // namespace fps
