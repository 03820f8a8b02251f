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
  unsigned program_ = 0, emptyVao_ = 0;
  int inverseLocation_ = -1, eyeLocation_ = -1, zenithLocation_ = -1, horizonLocation_ = -1, glowLocation_ = -1,
      sunLocation_ = -1, cloudsLocation_ = -1, towardsSunLocation_ = -1, sunSizeLocation_ = -1, coverLocation_ = -1,
      starsLocation_ = -1, exposureLocation_ = -1, timeLocation_ = -1;
};

}  // namespace app
