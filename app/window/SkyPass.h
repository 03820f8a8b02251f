#pragma once
// The sky behind the world: a gradient from the horizon's haze to the zenith, the sun's disc
// and glow, drifting clouds and, at night, stars. Drawn after the world, only where nothing
// else stands, so the software renderer shades no pixel twice.

#include <glm/glm.hpp>

#include "window/SkyLooks.h"

namespace app {

// What lights one frame: the sky it stands in and where its sun is.
struct FrameLight {
  SkyLook sky;
  glm::vec3 towardsSun{0.35f, 0.85f, -0.4f};  // unit length, y up
  glm::vec3 sunColour{1.0f};                  // the sky's sun, tinted by the level's light
  float exposure = 1.0f;                      // the sky's, times the scope's gain while looking through it
  float warmth = 0.0f;                        // the sky's scope warmth while looking through it, else 0
};

class SkyPass {
 public:
  SkyPass();  // needs the OpenGL context current
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // Draws into the bound target where the depth is still clear.
  void Draw(const FrameLight& light, const glm::mat4& viewProjection, const glm::vec3& eye, float seconds);

 private:
  struct Variant {
    unsigned program = 0;
    int inverse = -1, eye = -1, zenith = -1, horizon = -1, glow = -1, sun = -1, clouds = -1, towardsSun = -1,
        sunSize = -1, cover = -1, stars = -1, exposure = -1, time = -1;
  };
  Variant variants_[2];  // without stars, with them
  unsigned emptyVao_ = 0;
};

}  // namespace app
