#pragma once
// What the sky is drawn with, made on the CPU: a grid over the screen whose corners work the
// sky out (so a pixel only interpolates a colour: the software rasteriser spent more on the
// sky per pixel than on the whole world), which of its rows reach above the horizon (the
// rest is hidden by the land), the stars, and how much cloud a sky shows on average (what
// clouds too small to draw melt into near the horizon).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace app {

// Corners in normalised device coordinates, bottom row first, and its triangles row by row:
// row r's cells are indices [r * 6 * columns, (r + 1) * 6 * columns).
struct SkyGrid {
  int columns = 0, rows = 0;
  std::vector<glm::vec2> corners;
  std::vector<std::uint32_t> indices;
};
SkyGrid MakeSkyGrid(int columns, int rows);

// The rows of the grid that show any sky above the horizon, [first, last), for a view whose
// rotation and projection (no translation) `turnedProjection` is; empty when the view looks
// only at the ground.
struct RowSpan {
  int first = 0, last = 0;
};
RowSpan RowsAboveHorizon(const glm::mat4& turnedProjection, int rows);

// Stars above the horizon, each a direction and a brightness from 0.35 to 1, the same every
// time for a seed.
struct Star {
  glm::vec3 direction;
  float brightness;
};
std::vector<Star> ScatterStars(int count, std::uint32_t seed);

// The cloud cover of a sky (0 clear, 1 overcast) cuts the clouds' noise (0 to 1) from here to there.
struct CloudCut {
  float from, to;
};
CloudCut CutFor(float cover);
// The share of the sky the clouds of a cover hide, seen from far enough that they blur.
float MeanCloudCover(float cover);

}  // namespace app
