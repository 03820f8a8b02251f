#pragma once
// A directional light: the sun (or the moon) of a scene. It shines along its object's forward
// axis; the host draws the sky named by `skybox` around it.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace engine {

class Light final : public Component {
 public:
  glm::vec3 colour{1.0f};      // tints the sky's own sun colour; white keeps it
  float intensity = 1.0f;      // 0 dark, 1 as the sky gives it
  std::string skybox = "day";  // the sky this light stands in, by name in the host's table
};

}  // namespace engine
