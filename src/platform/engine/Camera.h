#pragma once
// A camera. The main camera is the first active one tagged "MainCamera".

#include "platform/engine/Component.h"

namespace engine {

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;
  static Camera* main();
};

}  // namespace engine
