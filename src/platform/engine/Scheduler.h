#pragma once
// The timed calls and step routines of components: scheduled on scaled game time, run once a
// frame by the engine (calls first, then routines), and dropped with their owner. Calls due in
// the same frame run in the order they were scheduled; a call or routine started while they
// run waits for the next frame.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace engine {

class Scheduler {
 public:
  explicit Scheduler(const TimeState& time) : time_(time) {}
  ~Scheduler() { DropRoutines(); }
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Timed calls: `call` runs once `seconds` of game time have passed, unless cancelled.
  void Schedule(Component& owner, const Component::CallKey& key, std::function<void()> call, float seconds);
  // Cancels the owner's calls with `key`, or all of them.
  void Cancel(const Component& owner, const Component::CallKey& key, bool all);
  bool Has(const Component& owner, const Component::CallKey& key, bool all) const;

  // Routines: runs `handle` to its first wait now and returns its id (a routine that throws
  // before its first wait throws here).
  unsigned long long Start(Component& owner, Routine::Handle handle);
  void Stop(const Component& owner, unsigned long long id);
  void StopAllOf(Component& owner);
  // Frees every routine's frame without running it further; the engine does this before its
  // scenes go, as quitting does.
  void DropRoutines();

  // The frame's steps.
  void RunTimedCalls();
  void RunRoutines();

 private:
  struct TimedCall {
    Ref<Component> owner;
    const Component* ownerRaw;
    Component::CallKey key;
    std::function<void()> call;
    double due;
    unsigned long long order;
  };
  struct RunningRoutine {
    unsigned long long id;
    Ref<Component> owner;
    const Component* ownerRaw;
    Routine::Handle handle;
    bool stopped = false;
  };
  static void Resume(RunningRoutine& routine);

  const TimeState& time_;
  std::vector<TimedCall> timedCalls_;
  unsigned long long nextCallOrder_ = 1;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  unsigned long long nextRoutineId_ = 1;
};

}  // namespace engine
