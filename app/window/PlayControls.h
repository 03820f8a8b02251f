#pragma once
// A player's hands in a mission, in the window: mouse look, fire, zoom, walk, crouch, reload
// and weapon switching from the mouse and keyboard, or from fingers in the touch layout. Input
// acts only while the mission is being played. Look speed follows the stored sensitivity and
// shrinks with the zoom (by the ratio of tan(fov/2)), so aiming feels the same at every zoom.

#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "HostProbes.h"
#include "platform/engine/Engine.h"

struct ImDrawList;

namespace app {

// Where the touch layout's controls sit, in window pixels.
struct TouchLayout {
  glm::vec2 stickCentre{0};
  float stickRadius = 0;
  glm::vec2 fire{0}, zoom{0}, reload{0}, breath{0};
  float buttonRadius = 0;
};
TouchLayout TouchLayoutFor(int width, int height);

class PlayControls {
 public:
  PlayControls(engine::Engine& engine, MissionProbe* mission, bool touch);

  // Takes the event when it is play input; false leaves it for the menus.
  bool HandleEvent(const SDL_Event& event, bool playing, int width, int height);
  // Once a frame before the game's frame: held keys and the stick walk the player at the
  // rig's own speed for that frame.
  void Update(bool playing);
  // What fired since the last call.

  float Magnification() const;
  // Degrees of view turn for one pixel of mouse motion at the current zoom.
  float DegreesPerPixel() const;
  bool touch() const { return touch_; }
  void DrawTouch(ImDrawList& list, int width, int height) const;
  // Releases held keys and fingers (on pause, focus loss, a menu).
  void Release();

  static constexpr float kBaseFieldOfView = 60.0f;  // degrees, unzoomed

 private:
  void Look(float dyaw, float dpitch);
  void Fire();
  void Zoom(float steps);
  void ToggleScope();
  void Reload();
  void SelectWeapon(int slot);
  void SwitchWeapon();
  void Crouch();

  engine::Engine& engine_;
  MissionProbe* mission_;
  bool touch_;
  bool forward_ = false, back_ = false, left_ = false, right_ = false;

  struct Finger {
    enum class Role { Stick, Look, Button, Breath } role = Role::Look;
    glm::vec2 start{0}, at{0};
  };
  std::map<SDL_FingerID, Finger> fingers_;
};

}  // namespace app
