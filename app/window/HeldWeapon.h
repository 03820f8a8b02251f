#pragma once
// The rifle in the player's hands: where it is held in front of the eye this frame. It bobs
// with the player's steps, kicks back and up when fired, and drops out of view while the
// magazine is refilled. Times are real seconds; movement is the eye's over the ground.

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "window/ModelLibrary.h"

namespace app {

class HeldWeapon {
 public:
  // Once a frame: where the eye is, whether a shot went off since the last frame, and
  // whether the weapon in hand is reloading.
  void Update(const glm::vec3& eye, double now, bool fired, bool reloading);
  // From the eye's axes to where the rifle model's origin stands (its grip one metre under it).
  glm::mat4 InEye() const;
  float reloadDrop() const { return drop_; }  // 0 up, 1 out of view
  // Where a rifle model's muzzle is, from its origin: on the bore, at the front of its parts.
  static glm::vec3 MuzzleOf(const Model& model);

 private:
  glm::vec3 lastEye_{0.0f};
  double lastTime_ = -1;
  double firedAt_ = -1e9;
  float stride_ = 0;   // radians through the step cycle
  float walking_ = 0;  // 0 still to 1 at a walk
  float drop_ = 0;
  float kick_ = 0;
};

}  // namespace app
