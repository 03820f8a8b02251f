#pragma once
// On the player's view camera: names the player object it belongs to, which is how
// level objects reach the rig from the main camera.

#include "platform/engine/Component.h"

namespace fps {

class CameraControl final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> playerObj;
};

}  // namespace fps
