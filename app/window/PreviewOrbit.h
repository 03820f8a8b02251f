#pragma once
// The preview screens' camera in the player's hands, outside play: a drag on the 3D picture
// (the left button, or one finger) turns the orbit camera in view about what it looks at, and
// the wheel (or two fingers pinching) brings it closer or takes it farther. A drag that starts
// on a widget, a dialog or an ad belongs to the menus and turns nothing. The turn is posted to
// the engine like every other input, so it lands at the start of the next frame.

#include <functional>
#include <map>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/engine/Engine.h"

namespace kits {
class OrbitCamera;
}

namespace app {

// The orbit camera the world is seen through, while what it looks at is on screen; else null.
kits::OrbitCamera* OrbitCameraInView(engine::Engine& engine);

class PreviewOrbit {
 public:
  // Whether a window point (pixels) lies on the 3D picture, with nothing of the menus over it.
  using OnPicture = std::function<bool(float x, float y)>;

  explicit PreviewOrbit(engine::Engine& engine);

  // Looks at a pointer event the menus get next; it is never taken from them (a drag's release
  // over a button is no click, since the press was not on it).
  void HandleEvent(const SDL_Event& event, int width, int height, const OnPicture& onPicture);
  // Ends any drag and forgets the fingers (play began, focus went away).
  void Release();
  bool turning() const { return mouseDrag_ || !fingers_.empty(); }

  static constexpr float kDegreesPerPixel = 0.3f;       // of turn for a pixel of drag, either way
  static constexpr float kMetresPerNotch = 0.4f;        // closer for a wheel notch away from the player
  static constexpr float kMetresPerPinchPixel = 0.01f;  // closer for a pixel the fingers spread

 private:
  void Orbit(glm::vec2 moved);
  void Zoom(float metres);

  engine::Engine& engine_;
  glm::vec2 pointer_{-1.0f};                   // the mouse as its events told it
  bool mouseDrag_ = false;                     // the left button came down on the picture and is still held
  std::map<SDL_FingerID, glm::vec2> fingers_;  // fingers that came down on the picture, where each is now
};

}  // namespace app
