/*
 * Turns each co_await of a routine into a wait record in its promise and suspends it; the
 * scheduler reads that record to decide when to resume.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  // The deadline is absolute: two seconds asked for at time 10 end at 12.
  wait = {RoutineWait::Kind::GameTime, Engine::Current().time().time + w.seconds, 0, {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = {RoutineWait::Kind::RealTime, Engine::Current().time().unscaledTime + w.seconds, 0, {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = {RoutineWait::Kind::Frame, 0, Engine::Current().time().frameCount, {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {RoutineWait::Kind::Condition, 0, 0, std::move(w.condition)};
  return {};
}

}  // namespace engine
