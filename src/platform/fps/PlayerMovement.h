#pragma once
// Moves the player rig over the level: walking toward a point at a steady speed on scaled
// time, moving by an offset (a held key), or put down at once. Walls and buildings stop it,
// ledges up to its step height are walked onto, and crouching lowers the eye behind cover.
// The rig's collider and kinematic rigid body go with it, so trigger volumes see it.

#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/fps/GroundMotion.h"

namespace fps {

class PlayerMovement final : public engine::Component {
 public:
  float walkSpeed = 4.0f;          // metres per second of game time
  float crouchSpeedFactor = 0.5f;  // of walkSpeed while crouched
  float standingEyeHeight = 1.6f;  // metres above the feet
  float crouchingEyeHeight = 1.0f;
  GroundBody body;  // standing; crouched it is as tall as its eye allows

  void WalkTo(const glm::vec3& point);
  // Walks this frame along the rig's heading: forward and right each -1..1, together at most
  // walking speed. Held for one frame; it replaces a walk to a point.
  void Move(float forward, float right);
  void Stop();
  void Teleport(const glm::vec3& point);
  bool walking() const { return destination.has_value(); }

  // Moves by the horizontal part of `offset` as far as the world allows; returns the move made.
  glm::vec3 MoveBy(const glm::vec3& offset);
  // The farthest this rig walks in `seconds` of game time, crouched or not.
  float StepLength(float seconds) const;

  void SetCrouched(bool crouch);
  bool crouched() const { return crouched_; }
  float eyeHeight() const { return crouched_ ? crouchingEyeHeight : standingEyeHeight; }

  // Metres per second moved over the last frame or this one; 0 standing still.
  float speed() const;

  std::optional<glm::vec3> destination;  // cleared on arrival or when the way is blocked

 protected:
  void Update() override;

 private:
  void Moved();
  GroundBody CurrentBody() const;

  bool crouched_ = false;
  glm::vec2 intent_{0.0f};     // this frame's Move, cleared once applied
  long long moveFrame_ = -1;   // the frame of the last move
  float movedInFrame_ = 0.0f;  // metres moved in that frame
};

}  // namespace fps
