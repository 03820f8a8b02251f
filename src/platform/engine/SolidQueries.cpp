/*
 * Intersects segments with boxes and balls, and measures the gap between a ball and a box, drum or
 * other ball. Posed solids are handled by turning the query into their own frame, where faces line
 * up with the axes. Entries are fractions of the segment, above 0 and up to 1; a gap below zero
 * means overlap.
 */
#include "platform/engine/SolidQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kParallel = 1e-9f;  // of a segment's length along an axis: it runs along the faces

}  // namespace

std::optional<SegmentEntry> SegmentIntoBox(const glm::vec3& from, const glm::vec3& to, const PosedSolid& box) {
  const glm::quat toLocal = glm::inverse(box.rotation);
  const glm::vec3 start = toLocal * (from - box.centre), along = toLocal * (to - from);
  // The span of the segment inside all slabs so far: each axis may raise the entry or lower the
  // exit. For a half size of 1, going from x = -3 to 1 enters at 0.5 and leaves at 1.
  float entry = -std::numeric_limits<float>::max(), exit = std::numeric_limits<float>::max();
  int face = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float half = std::abs(box.half[axis]);
    // Dividing by a near-zero length is avoided; such a segment either lies between the two faces
    // for its whole length or misses.
    if (std::abs(along[axis]) < kParallel) {
      if (start[axis] < -half || start[axis] > half) return std::nullopt;
      continue;
    }
    float near = (-half - start[axis]) / along[axis], far = (half - start[axis]) / along[axis];
    if (near > far) std::swap(near, far);
    if (near > entry) {
      entry = near;
      face = axis;
    }
    exit = std::min(exit, far);
  }
  // A segment that starts inside or on the box gives no entry, nor does one of zero length, which
  // leaves the face unset.
  if (face < 0 || entry > exit || entry <= 0.0f || entry > 1.0f) return std::nullopt;
  glm::vec3 normal(0.0f);
  normal[face] = along[face] > 0.0f ? -1.0f : 1.0f;
  return SegmentEntry{entry, box.rotation * normal};
}

std::optional<SegmentEntry> SegmentIntoBall(const glm::vec3& from, const glm::vec3& to, const glm::vec3& centre,
                                            float radius) {
  const glm::vec3 start = from - centre, along = to - from;
  const float a = glm::dot(along, along), b = glm::dot(start, along), c = glm::dot(start, start) - radius * radius;
  // Starting inside or on the ball counts as no entry.
  if (c <= 0.0f || !(a > 0.0f)) return std::nullopt;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.0f) return std::nullopt;
  // The smaller root is the near side. With radius 1, a start 3 away and a segment of 4 through
  // the centre, a = 16, b = -12, c = 8, so the entry is 0.5.
  const float entry = (-b - std::sqrt(discriminant)) / a;
  if (entry <= 0.0f || entry > 1.0f) return std::nullopt;
  return SegmentEntry{entry, glm::normalize(start + along * entry)};
}

float GapToBox(const glm::vec3& ball, float radius, const PosedSolid& box, float margin) {
  const glm::vec3 local = glm::inverse(box.rotation) * (ball - box.centre);
  // The box shrinks by the margin, which is taken off the distance again, so faces stay put while
  // edges and corners are rounded.
  const glm::vec3 core = glm::max(glm::abs(box.half) - margin, glm::vec3(0.0f));
  return glm::length(glm::max(glm::abs(local) - core, glm::vec3(0.0f))) - margin - radius;
}

float GapToDrum(const glm::vec3& ball, float radius, const PosedSolid& drum, float margin) {
  const glm::vec3 local = glm::inverse(drum.rotation) * (ball - drum.centre);
  // The drum's axis is its local y: half.x gives the radius and half.y half the length.
  const float round = std::max(std::abs(drum.half.x) - margin, 0.0f);
  const float length = std::max(std::abs(drum.half.y) - margin, 0.0f);
  const float out = std::max(std::hypot(local.x, local.z) - round, 0.0f);
  const float past = std::max(std::abs(local.y) - length, 0.0f);
  return std::hypot(out, past) - margin - radius;
}

float GapToBall(const glm::vec3& ball, float radius, const glm::vec3& centre, float otherRadius) {
  return glm::length(ball - centre) - radius - otherRadius;
}

}  // namespace engine
