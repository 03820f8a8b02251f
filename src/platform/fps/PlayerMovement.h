#pragma once
// Walks the player rig toward a point at a steady speed on scaled time, or puts it down at
// once. The rig's collider and kinematic rigid body go with it, so trigger volumes see it.

#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace fps {

class PlayerMovement final : public engine::Component {
 public:
  float walkSpeed = 4.0f;  // metres per second of game time

  void WalkTo(const glm::vec3& point);
  void Stop();
  void Teleport(const glm::vec3& point);
  bool walking() const { return destination.has_value(); }

  std::optional<glm::vec3> destination;  // cleared on arrival

 protected:
  void Update() override;

 private:
  void Moved();
};

}  // namespace fps
