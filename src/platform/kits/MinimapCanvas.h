#pragma once
// The minimap's controller: centres the map on the transform it follows and lists the
// enabled markers around it for the host to draw.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace kits {

class MinimapMarker;

struct MinimapBlip {
  MinimapMarker* marker = nullptr;
  std::string icon;
  glm::vec2 offset{0.0f};  // metres from the followed object: x east, y north (world z)
};

class MinimapCanvas final : public engine::Component {
 public:
  float range = 60.0f;                       // metres shown from the centre
  engine::Ref<engine::GameObject> followed;  // the object whose transform the map follows

  void SetTarget(engine::Transform& target);
  // Moves the centre onto the followed object (every frame; callable after moving it).
  void Follow();
  glm::vec3 centre() const { return centre_; }
  // Enabled markers on active objects within range, in scene order.
  std::vector<MinimapBlip> Blips() const;

 protected:
  void Update() override { Follow(); }

 private:
  glm::vec3 centre_{0.0f};
};

}  // namespace kits
