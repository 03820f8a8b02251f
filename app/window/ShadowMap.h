#pragma once
// The sun's shadows: the world's depth seen from the sun into a square map round the part of
// the world in view, which the world's pixels then look up. The map's size comes from the
// quality setting (none at the lowest, so the cheapest frame draws no second pass).

#include <glm/glm.hpp>

namespace app {

class ShadowMap {
 public:
  ShadowMap();  // needs the OpenGL context current
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // The map's side in texels at a quality level: 0 for no shadows.
  static int SizeFor(int quality);

  // Binds the map as the target and the depth-only program, looking from the sun over a
  // square `reach` metres across round `centre`. Draw the casters, then End().
  void Begin(int size, const glm::vec3& towardsSun, const glm::vec3& centre, float reach);
  void End();

  const glm::mat4& matrix() const { return matrix_; }  // world to the map's [0, 1] coordinates and depth
  unsigned texture() const { return texture_; }
  unsigned program() const { return program_; }

 private:
  unsigned program_ = 0, framebuffer_ = 0, texture_ = 0;
  int size_ = 0;
  int viewProjLocation_ = -1;
  glm::mat4 matrix_{1.0f};
};

}  // namespace app
