#include "window/SkyShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace app {
namespace {

// A number from 0 to 1 per integer pair: the same on every machine, unlike the standard
// library's distributions.
float Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// The shaders' noise (ShaderNoise.h), worked out the same way here.
float ShaderHash(glm::vec2 p) {
  glm::vec3 q = glm::fract(glm::vec3(p.x, p.y, p.x) * 0.1031f);
  q += glm::dot(q, glm::vec3(q.y, q.z, q.x) + 33.33f);
  return glm::fract((q.x + q.y) * q.z);
}

float ShaderNoise(glm::vec2 p) {
  const glm::vec2 i = glm::floor(p);
  glm::vec2 f = p - i;
  f = f * f * (3.0f - 2.0f * f);
  return glm::mix(glm::mix(ShaderHash(i), ShaderHash(i + glm::vec2(1, 0)), f.x),
                  glm::mix(ShaderHash(i + glm::vec2(0, 1)), ShaderHash(i + glm::vec2(1, 1)), f.x), f.y);
}

bool AboveHorizon(const glm::mat4& inverse, float x, float y) {
  const glm::vec4 far = inverse * glm::vec4(x, y, 1.0f, 1.0f);
  return far.y * far.w > 0.0f;
}

}  // namespace

SkyGrid MakeSkyGrid(int columns, int rows) {
  SkyGrid grid;
  grid.columns = columns;
  grid.rows = rows;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c)
      grid.corners.emplace_back(-1.0f + 2.0f * static_cast<float>(c) / static_cast<float>(columns),
                                -1.0f + 2.0f * static_cast<float>(r) / static_cast<float>(rows));
  const auto across = static_cast<std::uint32_t>(columns + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rows); ++r)
    for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(columns); ++c) {
      const std::uint32_t a = r * across + c, b = a + across;
      for (const std::uint32_t i : {a, a + 1, b + 1, a, b + 1, b}) grid.indices.push_back(i);
    }
  return grid;
}

RowSpan RowsAboveHorizon(const glm::mat4& turnedProjection, int rows) {
  // Along a line across the screen a ray's height changes linearly, so it is above the
  // horizon somewhere on the line exactly when it is at one of the line's ends.
  const glm::mat4 inverse = glm::inverse(turnedProjection);
  const auto lineAbove = [&](int line) {
    const float y = -1.0f + 2.0f * static_cast<float>(line) / static_cast<float>(rows);
    return AboveHorizon(inverse, -1.0f, y) || AboveHorizon(inverse, 1.0f, y);
  };
  RowSpan span{rows, 0};
  for (int row = 0; row < rows; ++row)
    if (lineAbove(row) || lineAbove(row + 1)) {
      span.first = std::min(span.first, row);
      span.last = row + 1;
    }
  if (span.last == 0) span.first = 0;
  return span;
}

std::vector<Star> ScatterStars(int count, std::uint32_t seed) {
  std::vector<Star> stars;
  stars.reserve(static_cast<size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) {
    const auto n = static_cast<std::uint32_t>(i);
    // Even over the upper half of the sphere: its height and its bearing both spread evenly.
    const float height = 0.02f + 0.98f * Hash(n, 1, seed);
    const float around = 2.0f * glm::pi<float>() * Hash(n, 2, seed);
    const float flat = std::sqrt(1.0f - height * height);
    const float brightness = 0.35f + 0.65f * Hash(n, 3, seed) * Hash(n, 4, seed);
    stars.push_back({glm::vec3(flat * std::sin(around), height, flat * std::cos(around)), brightness});
  }
  return stars;
}

CloudCut CutFor(float cover) { return {1.0f - cover, 1.15f - cover * 0.6f}; }

float MeanCloudCover(float cover) {
  const CloudCut cut = CutFor(cover);
  constexpr int side = 96;
  double sum = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const glm::vec2 p = glm::vec2(x, y) * 0.613f + 0.17f;
      const float n = ShaderNoise(p) * 0.62f + ShaderNoise(p * 2.7f + 3.1f) * 0.38f;
      const float t = std::clamp((n - cut.from) / (cut.to - cut.from), 0.0f, 1.0f);
      sum += t * t * (3.0f - 2.0f * t);
    }
  return static_cast<float>(sum / (side * side));
}

}  // namespace app
