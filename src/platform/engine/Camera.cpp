/*
 * Finds the main camera by testing tags on each call over the engine's kept list of enabled
 * cameras, so a changed tag is seen without rebuilding that list.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"

namespace engine {

Camera* Camera::main() {
  for (Component* camera : Engine::Current().EnabledInWalkOrder<Camera>())
    if (camera->gameObject().tag == "MainCamera") return static_cast<Camera*>(camera);
  return nullptr;
}

}  // namespace engine
