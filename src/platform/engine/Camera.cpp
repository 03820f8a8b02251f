#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"

namespace engine {

Camera* Camera::main() {
  Camera* found = nullptr;
  Engine::Current().Walk([&](GameObject& o) {
    if (o.tag == "MainCamera")
      if (auto* camera = o.GetComponent<Camera>(); camera && camera->isActiveAndEnabled()) found = camera;
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
