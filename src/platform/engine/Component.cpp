/*
 * Carries a component's requests to the engine that owns its object: enabling goes to the
 * lifecycle code, timed calls and routines go to the scheduler. Most calls reach the engine
 * through the owner, so the component must already belong to an object.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace engine {

Component::~Component() {
  // Freed without its destroyed step (an object dropped whole): it leaves the index all the same.
  if (indexSlot_ >= 0 && owner_) owner_->index().Removed(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine& e = engine();
  // OnDisable is owed only after OnEnable ran, so disabling a component on a hidden object just
  // clears the flag.
  if (enabled) {
    e.EnableComponent(*this);
  } else if (enabledCalled_) {
    e.DisableComponent(*this);
  }
}

bool Component::IsMarkedForDestroy() const { return markedForDestroy_ || (owner_ && owner_->IsMarkedForDestroy()); }

void Component::ScheduleCall(CallKey key, std::function<void()> call, float seconds) {
  engine().scheduler_.Schedule(*this, key, std::move(call), seconds);
}

void Component::CancelCalls(CallKey key, bool all) { engine().scheduler_.Cancel(*this, key, all); }

bool Component::HasCalls(CallKey key, bool all) const { return engine().scheduler_.Has(*this, key, all); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!routine.valid()) return {};
  // The object's activity decides here, not the component's own enabled flag: a disabled component
  // on an active object can still start a routine.
  if (!gameObject().activeInHierarchy() || IsMarkedForDestroy()) {
    engine().log().Line("Coroutine couldn't be started because the game object '" + gameObject().name +
                        "' is inactive!");
    return {};
  }
  return {engine().scheduler_.Start(*this, routine.release())};
}

void Component::StopCoroutine(RoutineHandle handle) { engine().scheduler_.Stop(*this, handle.id); }

void Component::StopAllCoroutines() { engine().scheduler_.StopAllOf(*this); }

}  // namespace engine
