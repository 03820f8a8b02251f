/*
 * Reads and sets the current engine's time state, looked up afresh on each call.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace engine::Time {

float timeScale() { return Engine::Current().time().timeScale; }
// A negative scale is stored as 0, so -0.5 stops game time instead of reversing it.
void SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0.0f ? 0.0f : scale; }
float deltaTime() { return Engine::Current().time().deltaTime; }
float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
double time() { return Engine::Current().time().time; }
long long frameCount() { return Engine::Current().time().frameCount; }

}  // namespace engine::Time
