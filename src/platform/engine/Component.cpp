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
  if (enabled) {
    e.EnableComponent(*this);
  } else if (enabledCalled_) {
    e.DisableComponent(*this);
  }
}

bool Component::IsMarkedForDestroy() const { return markedForDestroy_ || (owner_ && owner_->IsMarkedForDestroy()); }

void Component::ScheduleCall(CallKey key, std::function<void()> call, float seconds) {
  Engine& e = engine();
  e.timedCalls_.push_back(
      {Ref<Component>(this), this, key, std::move(call), e.time_.time + seconds, e.nextCallOrder_++});
}

void Component::CancelCalls(CallKey key, bool all) {
  std::erase_if(engine().timedCalls_,
                [&](const Engine::TimedCall& c) { return c.ownerRaw == this && (all || c.key == key); });
}

bool Component::HasCalls(CallKey key, bool all) const {
  for (const auto& c : engine().timedCalls_)
    if (c.ownerRaw == this && c.owner && (all || c.key == key)) return true;
  return false;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  Engine& e = engine();
  if (!routine.valid()) return {};
  if (!gameObject().activeInHierarchy() || IsMarkedForDestroy()) {
    e.log().Line("Coroutine couldn't be started because the game object '" + gameObject().name + "' is inactive!");
    return {};
  }
  auto running = std::make_unique<Engine::RunningRoutine>();
  running->id = e.nextRoutineId_++;
  running->owner = Ref<Component>(this);
  running->ownerRaw = this;
  running->handle = routine.release();
  Engine::RunningRoutine& started = *running;
  e.routines_.push_back(std::move(running));
  ++routineCount_;
  e.ResumeRoutine(started);
  return {started.id};
}

void Component::StopCoroutine(RoutineHandle handle) {
  for (auto& r : engine().routines_)
    if (r->id == handle.id && r->ownerRaw == this) r->stopped = true;
}

void Component::StopAllCoroutines() { engine().StopRoutinesOf(*this); }

}  // namespace engine
