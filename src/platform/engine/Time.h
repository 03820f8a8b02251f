#pragma once
// Frame time of the running engine. Game (scaled) time stops at a time scale of 0.

namespace engine {

struct TimeState {
  float timeScale = 1.0f;
  float deltaTime = 0.0f;          // scaled seconds of this frame
  float unscaledDeltaTime = 0.0f;  // real seconds of this frame
  double time = 0.0;               // scaled seconds since the engine started
  double unscaledTime = 0.0;       // real seconds since the engine started
  long long frameCount = 0;        // frames run so far; the running frame's number
};

// Shorthands for the current engine's time.
namespace Time {
float timeScale();
void SetTimeScale(float scale);
float deltaTime();
float unscaledDeltaTime();
double time();
long long frameCount();
}  // namespace Time

}  // namespace engine
