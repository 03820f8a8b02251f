/*
 * Keeps components' delayed calls and running coroutines, and advances both against the shared
 * clock. Each entry holds a weak owner, to tell whether the component still lives, and its raw
 * address, for matching. Stopping a routine only marks it; RunRoutines frees marked frames after
 * its loop, so no coroutine is destroyed while it runs.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/GameObject.h"

namespace engine {

void Scheduler::Schedule(Component& owner, const Component::CallKey& key, std::function<void()> call, float seconds) {
  timedCalls_.push_back({Ref<Component>(&owner), &owner, key, std::move(call), time_.time + seconds, nextCallOrder_++});
}

void Scheduler::Cancel(const Component& owner, const Component::CallKey& key, bool all) {
  std::erase_if(timedCalls_, [&](const TimedCall& c) { return c.ownerRaw == &owner && (all || c.key == key); });
}

bool Scheduler::Has(const Component& owner, const Component::CallKey& key, bool all) const {
  // The weak owner is checked as well, because a new component may reuse the address of a
  // destroyed one.
  for (const auto& c : timedCalls_)
    if (c.ownerRaw == &owner && c.owner && (all || c.key == key)) return true;
  return false;
}

void Scheduler::RunTimedCalls() {
  std::vector<TimedCall> due;
  // Due calls are moved out before any runs, since a call may schedule another and reallocate the
  // list.
  std::erase_if(timedCalls_, [&](TimedCall& c) {
    if (!c.owner) return true;  // the component is gone
    if (c.due > time_.time) return false;
    due.push_back(std::move(c));
    return true;
  });
  // Order of scheduling beats due time: if calls due at 5 and 4 both ripen in one frame, the one
  // scheduled first runs first.
  std::sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) { return a.order < b.order; });
  for (auto& c : due) {
    Component* owner = c.owner.get();
    // An earlier call of this batch may have destroyed this owner, so it is checked again.
    if (owner && !owner->IsMarkedForDestroy()) c.call();
  }
}

unsigned long long Scheduler::Start(Component& owner, Routine::Handle handle) {
  auto running = std::make_unique<RunningRoutine>();
  running->id = nextRoutineId_++;
  running->owner = Ref<Component>(&owner);
  running->ownerRaw = &owner;
  running->handle = handle;
  // The entry lives on the heap, so this reference survives the list growing when the routine
  // starts others.
  RunningRoutine& started = *running;
  routines_.push_back(std::move(running));
  ++owner.routineCount_;
  Resume(started);
  return started.id;
}

void Scheduler::Resume(RunningRoutine& routine) {
  routine.handle.resume();
  auto& promise = routine.handle.promise();
  if (routine.handle.done()) routine.stopped = true;
  if (promise.error) {
    // Marked before the rethrow, so a later sweep in RunRoutines still frees the frame.
    routine.stopped = true;
    auto error = std::exchange(promise.error, nullptr);
    std::rethrow_exception(error);
  }
}

void Scheduler::Stop(const Component& owner, unsigned long long id) {
  for (auto& r : routines_)
    if (r->id == id && r->ownerRaw == &owner) r->stopped = true;
}

void Scheduler::StopAllOf(Component& owner) {
  // The count spares a walk of the list for components without routines.
  if (owner.routineCount_ == 0) return;
  for (auto& r : routines_)
    if (r->ownerRaw == &owner) r->stopped = true;
}

void Scheduler::DropRoutines() {
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
}

void Scheduler::RunRoutines() {
  const size_t count = routines_.size();  // started during the loop: next frame
  // Indexing stays valid when a resumed routine appends to the list; an iterator would not.
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.stopped) continue;
    Component* owner = r.owner.get();
    if (!owner || owner->IsMarkedForDestroy() || !owner->gameObject().activeInHierarchy()) {
      r.stopped = true;
      continue;
    }
    const RoutineWait& wait = r.handle.promise().wait;
    bool over = true;
    switch (wait.kind) {
      case RoutineWait::Kind::GameTime: over = time_.time >= wait.until; break;
      case RoutineWait::Kind::RealTime: over = time_.unscaledTime >= wait.until; break;
      case RoutineWait::Kind::Frame: over = time_.frameCount > wait.afterFrame; break;
      case RoutineWait::Kind::Condition: over = !wait.condition || wait.condition(); break;
      case RoutineWait::Kind::None: break;
    }
    if (over) Resume(r);
  }
  std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) {
    if (!r->stopped) return false;
    // The count includes stopped routines until they are swept here, and a destroyed owner has
    // none to lower.
    if (Component* owner = r->owner.get()) --owner->routineCount_;
    r->handle.destroy();
    return true;
  });
}

}  // namespace engine
