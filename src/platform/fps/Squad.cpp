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

const char* AlarmName(Alarm alarm) {
  switch (alarm) {
    case Alarm::Unseen: return "unseen";
    case Alarm::Suspected: return "suspected";
    case Alarm::Spotted: return "spotted";
  }
  return "unseen";
}

void Squad::Join(EnemyAI& guard) {
  for (const auto& member : members_)
    if (member.get() == &guard) return;
  members_.emplace_back(guard);
}

void Squad::Leave(EnemyAI& guard) {
  Drop(members_, guard);
  std::erase_if(waitingForCover_, [&](const engine::Ref<EnemyAI>& ref) { return ref.get() == &guard; });
  ReleaseCover(guard);
  StopAdvancing(guard);
}

void Squad::SetCoverPoints(std::vector<glm::vec3> points) {
  cover_.Assign(std::move(points));
  coverHolders_.assign(cover_.points().size(), {});
  heldBy_.clear();
}

void Squad::OnDisable() {
  // Its members look for themselves from now on: what was made meanwhile reaches them first.
  PassOnNoises();
}

void Squad::Update() {
  // The noises of the last frame, heard before anyone looks; then the members due to look
  // this frame, and one physics query for all their lines of sight.
  PassOnNoises();
  const double now = engine().time().time;
  if (!(engine().time().deltaTime > 0.0f)) return;
  coverSearchesLeft_ = coverSearchesPerFrame;
  ServeCoverSearches();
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
  // A noise is acted on at the hearer's next look, which the squad runs: gathered until then,
  // a whole squad shouting in one frame costs one pass over its members, not one per shout.
  noises_.push_back({kind, at, reach, source});
  if (!isActiveAndEnabled()) PassOnNoises();  // its members look for themselves
}

void Squad::PassOnNoises() {
  if (noises_.empty()) return;
  // Taken off the queue first: whatever a member does on hearing waits for the next pass.
  passing_.swap(noises_);
  for (size_t i = 0; i < members_.size(); ++i) {
    EnemyAI* guard = members_[i].get();
    if (guard && guard->isActiveAndEnabled()) guard->Hear(passing_);
  }
  passing_.clear();
}

void Squad::RecordFallen(const glm::vec3& at, const glm::vec3& post, engine::GameObject& body) {
  fallen_.push_back({static_cast<int>(fallen_.size()) + 1, at, post, engine::Ref<engine::GameObject>(&body)});
}

Alarm Squad::alarm() const {
  Alarm alarm = Alarm::Unseen;
  for (const auto& member : members_) {
    if (!member || !member->isActiveAndEnabled()) continue;
    switch (member->awareness()) {
      case Awareness::Alerted: return Alarm::Spotted;
      case Awareness::Suspicious:
      case Awareness::Searching: alarm = Alarm::Suspected; break;
      case Awareness::Unaware: break;
    }
  }
  return alarm;
}

int Squad::FlankRoute(const glm::vec3& from) const {
  int best = -1;
  float nearest = 0.0f;
  for (size_t i = 0; i < flankRoutes.size(); ++i) {
    if (flankRoutes[i].empty()) continue;
    const float distance = glm::length(flankRoutes[i].front() - from);
    if (best < 0 || distance < nearest) {
      best = static_cast<int>(i);
      nearest = distance;
    }
  }
  return best;
}

const glm::vec3* Squad::ReserveCover(EnemyAI& guard, const glm::vec3& from) {
  ReleaseCover(guard);
  // The free points within reach, tried nearest first until one has a clear run: a guard with
  // cover at hand pays one ray however many points the level holds, and a whole squad
  // alerting in one frame stays within its frame.
  const glm::vec3 lift(0.0f, kRunHeight, 0.0f);
  engine::RaycastHit hit;
  cover_.Search(from, coverSearchRange);
  while (const auto candidate = cover_.Next()) {
    const size_t i = candidate->index;
    if (coverHolders_[i]) continue;
    // Standing on the point needs no run at all.
    if (candidate->distance > 0.01f &&
        engine().physics().Linecast(from + lift, cover_.points()[i] + lift, hit, kSolidMask))
      continue;
    coverHolders_[i] = engine::Ref<EnemyAI>(guard);
    heldBy_[&guard] = i;
    return &cover_.points()[i];
  }
  return nullptr;
}

void Squad::AskForCover(EnemyAI& guard) {
  if (!isActiveAndEnabled()) return guard.FindCover();
  if (waitingForCover_.empty() && coverSearchesLeft_ > 0) {
    --coverSearchesLeft_;
    return guard.FindCover();
  }
  waitingForCover_.emplace_back(guard);
}

void Squad::ServeCoverSearches() {
  while (!waitingForCover_.empty() && coverSearchesLeft_ > 0) {
    const engine::Ref<EnemyAI> guard = waitingForCover_.front();
    waitingForCover_.pop_front();
    // Whoever fell, left or moved on (searching, closing in) while waiting no longer asks.
    if (!guard || !guard->isActiveAndEnabled() || guard->state() != EnemyAI::State::Holding) continue;
    --coverSearchesLeft_;
    guard->FindCover();
  }
}

void Squad::ReleaseCover(EnemyAI& guard) {
  const auto held = heldBy_.find(&guard);
  if (held == heldBy_.end()) return;
  // A guard freed without leaving may have left its entry behind: the point is its holder's.
  if (held->second < coverHolders_.size() && coverHolders_[held->second].get() == &guard)
    coverHolders_[held->second] = {};
  heldBy_.erase(held);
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
