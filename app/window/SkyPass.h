#pragma once
// The sky behind the world: a gradient from the horizon's haze to the zenith, the sun's disc
// and glow, drifting clouds and, at night, stars. Drawn after the world, only where nothing
// else stands. The software rasteriser runs a shader for every pixel it covers, so the sky is
// worked out at the corners of a grid over the screen (SkyShapes.h) and a pixel only
// interpolates its colour; only the rows that reach above the horizon are drawn, the land
// standing in front of the rest over the haze the target was cleared to (HazeColour). The
// sun's disc is a small square of its own, and the stars are points added over the grid.

#include <cstdint>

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
  SkyPass();  // needs the OpenGL context current; throws std::runtime_error when a shader fails
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // The sky below the horizon, to clear the target to before the world is drawn.
  static glm::vec3 HazeColour(const FrameLight& light);
  // Draws into the bound target where the depth is still clear.
  void Draw(const FrameLight& light, const glm::mat4& viewProjection, const glm::vec3& eye, float seconds);

 private:
  // The uniforms every sky program reads, found by name in each.
  struct Program {
    unsigned id = 0;
    int viewProjection = -1, inverse = -1, zenith = -1, horizon = -1, glow = -1, clouds = -1, towardsSun = -1,
        exposure = -1, drift = -1, cut = -1, meanCloud = -1, spacing = -1;
    int sunDisc = -1, sunSize = -1, halfSize = -1, stars = -1;  // only the sun's or the stars' own
  };
  // The fragment stage shares the sky's functions when `fragmentShares`.
  static Program Build(const char* vertex, const char* fragment, bool fragmentShares, const char* what);

  Program grid_, sun_, stars_;
  unsigned gridVao_ = 0, gridCorners_ = 0, gridIndices_ = 0;
  unsigned starVao_ = 0, starVertices_ = 0;
  int starCount_ = 0;
  unsigned emptyVao_ = 0;
  float meanCover_ = 0, meanFor_ = -1;  // the mean cloud cover, and the sky's cover it is of
};

}  // namespace app
