#include "platform/fps/GroundMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace fps {
namespace {

constexpr float kClearance = 0.02f;  // metres kept between the body and what it walks past
constexpr float kLongestFall = 200.0f;

// True when the body standing at `feet` would be inside something it cannot step onto.
bool Blocked(engine::Physics& physics, const glm::vec3& feet, const GroundBody& body) {
  const float low = body.stepHeight + body.radius + kClearance;  // the lowest part that cannot climb
  const float high = std::max(low, body.height - body.radius);
  for (const float y : {low, high})
    if (!physics.OverlapSphere(feet + glm::vec3(0.0f, y, 0.0f), body.radius, body.solidMask).empty()) return true;
  return false;
}

// The collision engine's ray against a box is only as exact as its margin; the floor's
// height is worked out from the box itself so bodies stand on the surface, not above it.
float BoxEntry(const engine::BoxCollider& box, const glm::vec3& origin, const glm::vec3& direction, float fallback) {
  const engine::Transform& at = box.transform();
  const glm::quat toLocal = glm::inverse(at.rotation());
  const glm::vec3 o = toLocal * (origin - at.position()) - box.center;
  const glm::vec3 d = toLocal * direction;
  float entry = 0.0f, exit = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    const float half = std::abs(box.size[axis]) * 0.5f;
    if (std::abs(d[axis]) < 1e-7f) {
      if (o[axis] < -half || o[axis] > half) return fallback;
      continue;
    }
    float near = (-half - o[axis]) / d[axis], far = (half - o[axis]) / d[axis];
    if (near > far) std::swap(near, far);
    entry = std::max(entry, near);
    exit = std::min(exit, far);
  }
  return entry <= exit ? entry : fallback;
}

}  // namespace

float FloorUnder(engine::Physics& physics, const glm::vec3& feet, const GroundBody& body) {
  const glm::vec3 from = feet + glm::vec3(0.0f, body.stepHeight + kClearance, 0.0f);
  engine::RaycastHit hit;
  const glm::vec3 down(0.0f, -1.0f, 0.0f);
  if (!physics.Raycast(from, down, hit, kLongestFall, body.solidMask)) return feet.y;
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(hit.collider))
    return from.y - BoxEntry(*box, from, down, hit.distance);
  return hit.point.y;
}

glm::vec3 MoveOnGround(engine::Physics& physics, const glm::vec3& feet, const glm::vec3& offset,
                       const GroundBody& body) {
  const glm::vec3 flat(offset.x, 0.0f, offset.z);
  if (flat == glm::vec3(0.0f)) return feet;
  // The whole move, else sliding along whatever is in the way on one axis.
  for (const glm::vec3& tried : {flat, glm::vec3(flat.x, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, flat.z)}) {
    if (tried == glm::vec3(0.0f)) continue;
    glm::vec3 at = feet + tried;
    if (Blocked(physics, at, body)) continue;
    at.y = FloorUnder(physics, at, body);
    return at;
  }
  return feet;
}

}  // namespace fps
