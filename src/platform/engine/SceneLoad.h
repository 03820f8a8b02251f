#pragma once
// The handle of an asynchronous scene load. Progress climbs over frames and rests at
// exactly 0.9f until activation is allowed; the scene then replaces the active one at the
// end of the next frame (so the frame that showed it loaded is drawn), and the load is done.

namespace engine {

constexpr float kLoadedProgress = 0.9f;

struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

}  // namespace engine
