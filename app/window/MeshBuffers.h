#pragma once
// The vertex and per-instance layout every world mesh shares (the primitives, the land and
// its water): what the world, shadow and picking shaders read at each location.

#include <cstdint>

#include <glm/glm.hpp>

namespace app {

struct MeshVertex {
  glm::vec3 position, normal;
  glm::vec3 tint{1.0f};  // times the instance's colour: the land's grass, rock and sand
};

struct InstanceData {
  float model[16];
  float colourGlow[4];
  std::uint32_t id;
  std::uint32_t pattern;
};

// Points locations 0, 1 and 9 at the bound array buffer of MeshVertex.
void BindVertexLayout();
// Points locations 2 to 8 at the bound array buffer of InstanceData, one entry per instance.
void BindInstanceLayout();

}  // namespace app
