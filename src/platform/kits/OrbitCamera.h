#pragma once
// The preview screens' camera: keeps its object on a sphere about a look target, always
// facing it, and turns about the target when the player drags (the host forwards drags to
// Orbit and pinches to Zoom).

#include "platform/engine/Component.h"

namespace kits {

class OrbitCamera final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;  // the object looked at; nothing moves while empty
  float distance = 5.0f;                   // metres from the target
  float yaw = 0.0f;                        // degrees about the world up axis, 0 on the target's +Z side
  float pitch = 0.0f;                      // degrees above the target's horizon
  float minPitch = -20.0f;                 // limits a drag may reach, degrees
  float maxPitch = 80.0f;
  float minDistance = 1.0f;  // limits a zoom may reach, metres
  float maxDistance = 20.0f;

  // Looks at `lookAt` from where the camera stands now: distance, yaw and pitch are taken
  // from the current position, so an authored spawn pose is kept and only turned to face it.
  void SetTarget(engine::GameObject& lookAt);
  // A player's drag, in degrees; pitch stays within its limits.
  void Orbit(float yawDegrees, float pitchDegrees);
  // A player's pinch, in metres (positive comes closer); distance stays within its limits.
  void Zoom(float metres);
  // Puts the camera on its sphere facing the target (every frame, so a moving target is followed).
  void Place();

 protected:
  void Update() override { Place(); }
};

}  // namespace kits
