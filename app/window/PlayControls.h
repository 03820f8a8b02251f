#pragma once
// A player's hands in a mission, in the window: mouse look, fire, zoom, walk, crouch, reload
// and weapon switching from the mouse and keyboard as the player bound them, or from fingers in
// the touch layout. Input acts only while the mission is being played. Look speed follows the
// stored sensitivity and shrinks with the zoom (by the ratio of tan(fov/2)), so aiming feels the
// same at every zoom, times the player's zoomed look share through the scope.

#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "HostProbes.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerBindings.h"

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
  // `keys` (the window's bindings) must outlive the controls.
  PlayControls(engine::Engine& engine, MissionProbe* mission, const bindings::Bindings& keys, bool touch);

  // Takes the event when it is play input; false leaves it for the menus.
  bool HandleEvent(const SDL_Event& event, bool playing, int width, int height);
  // Once a frame before the game's frame: held keys and the stick walk the player at the
  // rig's own speed for that frame.
  void Update(bool playing);
  // What fired since the last call.

  float Magnification() const;
  // Degrees of view turn for one pixel of mouse motion at the current zoom.
  float DegreesPerPixel() const;
  // The look speed against that of the default sensitivity without zoom: what a stick's turn
  // is scaled by, as the mouse's is.
  float LookShare() const;
  bool touch() const { return touch_; }
  void DrawTouch(ImDrawList& list, int width, int height) const;
  // Releases held keys and fingers (on pause, focus loss, a menu).
  void Release();

  static constexpr float kBaseFieldOfView = 60.0f;  // degrees, unzoomed

  // The hands' actions, for a gamepad as for the keys.
  void Look(float dyaw, float dpitch);
  void Fire();
  void Zoom(float steps);
  void ToggleScope();
  // Up to the rifle's closest zoom, or back out to none.
  void RaiseScope(bool raised);
  void Reload();
  void SelectWeapon(int slot);
  void SwitchWeapon();
  void Crouch();
  void Breath(bool hold);
  // A stick's walk this frame, forward and right from -1 to 1, added to the keys' in Update.
  void StickWalk(glm::vec2 walk) { stickWalk_ = walk; }

 private:
  // A bound key, button or wheel turn pressed (down) or let go; false when it is bound to no
  // action of the player's hands. `steps` counts the wheel's notches.
  bool Act(const std::string& name, bool down, bool repeat, float steps);

  engine::Engine& engine_;
  MissionProbe* mission_;
  const bindings::Bindings& keys_;
  bool touch_;
  bool forward_ = false, back_ = false, left_ = false, right_ = false;
  glm::vec2 stickWalk_{0.0f};

  struct Finger {
    enum class Role { Stick, Look, Button, Breath } role = Role::Look;
    glm::vec2 start{0}, at{0};
  };
  std::map<SDL_FingerID, Finger> fingers_;
};

}  // namespace app
