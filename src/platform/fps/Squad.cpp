#include "platform/fps/Squad.h"

#include <algorithm>
#include <limits>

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
  const glm::vec3 lift(0.0f, kRunHeight, 0.0f);
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < coverPoints.size(); ++i) {
    if (coverHolders_[i]) continue;
    const float distance = glm::length(coverPoints[i] - from);
    if (distance >= bestDistance) continue;
    engine::RaycastHit hit;
    if (distance > 0.01f && engine().physics().Linecast(from + lift, coverPoints[i] + lift, hit, kSolidMask)) continue;
    best = static_cast<int>(i);
    bestDistance = distance;
  }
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
  return static_cast<int>(std::count_if(advancing_.begin(), advancing_.end(), [](const auto& ref) {
    return ref && ref->isActiveAndEnabled();
  }));
}

void MakeNoise(engine::Engine& engine, NoiseKind kind, const glm::vec3& at, float reach, const EnemyAI* source) {
  for (Squad* squad : engine.FindAllActive<Squad>()) squad->Hear(kind, at, reach, source);
}

}  // namespace fps
