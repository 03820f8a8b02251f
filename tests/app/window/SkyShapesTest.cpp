/*
 * Tests the geometry behind the sky: which screen rows lie above the horizon, how the grid's
 * indices are split by row, where stars are scattered and how cloud cover averages out. Rows count
 * from the bottom of the screen in both the row span and the grid, so a span of rows matches a run
 * of the grid's indices.
 */
#include "window/SkyShapes.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace app {
namespace {

constexpr int kRows = 72;

// A 60-degree view pitched down (positive) or up (negative), turned but not moved.
glm::mat4 ViewPitched(float downDegrees) {
  const float pitch = glm::radians(downDegrees);
  const glm::vec3 forward(0.0f, -std::sin(pitch), std::cos(pitch));
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 500.0f);
  return projection * glm::lookAtLH(glm::vec3(0.0f), forward, glm::vec3(0, 1, 0));
}

TEST(SkyShapes, OnlyTheRowsFromTheHorizonUpAreDrawn) {
  // The horizon stands at tan(pitch) / tan(30 degrees) of the half height from the middle.
  struct Case {
    float down;
    int first, last;
  };
  // At 12 degrees down the horizon is at 0.2126 / 0.5774 = 0.368 of the half height, and (1 +
  // 0.368) / 2 * 72 = 49.3, so drawing starts in row 49, the one the horizon crosses. At 12 up it
  // is (1 - 0.368) / 2 * 72 = 22.7, row 22. Past the bottom edge the first row is held at 0, and
  // past the top the span is empty.
  const Case cases[] = {
      {12.0f, 49, kRows},   // looking down: the horizon high on the screen
      {-12.0f, 22, kRows},  // looking up: it is low
      {-45.0f, 0, kRows},   // all sky
      {80.0f, 0, 0},        // all ground
  };
  for (const Case& c : cases) {
    const RowSpan span = RowsAboveHorizon(ViewPitched(c.down), kRows);
    EXPECT_EQ(span.first, c.first) << c.down;
    EXPECT_EQ(span.last, c.last) << c.down;
  }
}

TEST(SkyShapes, EachRowOfTheGridDrawsOnlyItsOwnCells) {
  const int columns = 5, rows = 4;
  const SkyGrid grid = MakeSkyGrid(columns, rows);
  ASSERT_EQ(grid.corners.size(), static_cast<size_t>((columns + 1) * (rows + 1)));
  ASSERT_EQ(grid.indices.size(), static_cast<size_t>(6 * columns * rows));
  for (int row = 0; row < rows; ++row) {
    const float bottom = -1.0f + 2.0f * static_cast<float>(row) / rows, top = bottom + 2.0f / rows;
    const size_t perRow = 6 * size_t{columns};
    // With 5 columns a row owns 30 indices in a row, two triangles a cell, so row 2 is indices 60
    // to 89.
    for (size_t i = perRow * static_cast<size_t>(row); i < perRow * static_cast<size_t>(row + 1); ++i) {
      const float y = grid.corners.at(grid.indices[i]).y;
      EXPECT_TRUE(std::abs(y - bottom) < 1e-6f || std::abs(y - top) < 1e-6f) << "row " << row << " index " << i;
    }
  }
}

TEST(SkyShapes, StarsStandAboveTheHorizonTheSameEachTime) {
  const std::vector<Star> stars = ScatterStars(500, 7);
  ASSERT_EQ(stars.size(), 500u);
  for (const Star& star : stars) {
    EXPECT_GT(star.direction.y, 0.0f);
    EXPECT_NEAR(glm::length(star.direction), 1.0f, 1e-5f);
    EXPECT_GE(star.brightness, 0.35f);
    EXPECT_LE(star.brightness, 1.0f);
  }
  // The second argument seeds the scatter: the same seed must give the same star, and another seed
  // a different one.
  EXPECT_EQ(ScatterStars(500, 7)[123].direction, stars[123].direction);
  EXPECT_NE(ScatterStars(500, 8)[123].direction, stars[123].direction);
}

TEST(SkyShapes, TheMeanCloudCoverGrowsFromAClearSkyToAnOvercastOne) {
  EXPECT_EQ(MeanCloudCover(0.0f), 0.0f);
  float last = 0.0f;
  for (const float cover : {0.2f, 0.42f, 0.6f, 0.8f}) {
    const float mean = MeanCloudCover(cover);
    EXPECT_GT(mean, last) << cover;
    last = mean;
  }
  EXPECT_GT(MeanCloudCover(1.0f), 0.8f);
}

}  // namespace
}  // namespace app
