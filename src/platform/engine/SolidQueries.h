#pragma once
// Exact answers for the plain solids most colliders are (balls, boxes, upright drums), so the
// physics asks the collision engine's general solvers only about land: a crowd of guards
// walking among a level's walls tests thousands of them a frame.

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A solid posed in the world: a box by its half sizes, a drum by its radius (x) and half
// height (y) along its own up axis.
struct PosedSolid {
  glm::vec3 centre{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 half{0.5f};
};

// Where a segment first enters a solid: its share of the way from start to end, in (0, 1],
// and the outward normal of the surface there.
struct SegmentEntry {
  float fraction = 0.0f;
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// Nothing when the segment misses, or when it starts inside the solid (it passes out of it).
std::optional<SegmentEntry> SegmentIntoBox(const glm::vec3& from, const glm::vec3& to, const PosedSolid& box);
std::optional<SegmentEntry> SegmentIntoBall(const glm::vec3& from, const glm::vec3& to, const glm::vec3& centre,
                                            float radius);

// The gap in metres between a ball and a solid's surface, below zero where they overlap. The
// box and the drum have their edges rounded by `margin` metres, as the collision engine holds
// them, so an overlap reads the same whichever answers it.
float GapToBox(const glm::vec3& ball, float radius, const PosedSolid& box, float margin);
float GapToDrum(const glm::vec3& ball, float radius, const PosedSolid& drum, float margin);
float GapToBall(const glm::vec3& ball, float radius, const glm::vec3& centre, float otherRadius);

}  // namespace engine
