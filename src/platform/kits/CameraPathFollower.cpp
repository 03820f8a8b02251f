/*
 * Turns a distance travelled into a place on a line of points. Update adds to travelled_, takes
 * off one length() for each end reached, and Place walks the segments to find the spot. Both
 * length() and Place must count the closing segment of a loop, or the wrap would not fall on the
 * first point.
 */
#include "platform/kits/CameraPathFollower.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"

namespace kits {

namespace {
constexpr int kMaxEndsPerFrame = 4;  // a very short path reports a few ends a frame, not thousands
}

float CameraPathFollower::length() const {
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
  if (wrapMode == WrapMode::Loop && points.size() > 1) total += glm::distance(points.back(), points.front());
  return total;
}

void CameraPathFollower::Start() {
  travelled_ = 0.0f;
  Place();
}

void CameraPathFollower::Update() {
  const float total = length();
  if (total <= 0.0f) {
    // Nothing to travel: the cut-scene is over as soon as it starts, not never.
    if (!reportedEmpty_) {
      reportedEmpty_ = true;
      ++passes;
      onPathEnd.Invoke();
    }
    return;
  }
  travelled_ += speed * engine().time().deltaTime;
  int ends = 0;
  while (travelled_ >= total && ends < kMaxEndsPerFrame) {
    travelled_ -= total;
    ++ends;
    ++passes;
    onPathEnd.Invoke();
  }
  // Ends past the limit are not reported, but the position still wraps: 25 m on a 2 m path reports
  // 4 ends, leaves 17 m and becomes 1 m.
  if (travelled_ >= total) travelled_ = std::fmod(travelled_, total);
  Place();
}

void CameraPathFollower::Place() {
  engine::GameObject* object = mover ? mover.get() : &gameObject();
  if (points.empty()) return;
  const size_t count = points.size();
  const size_t segments = wrapMode == WrapMode::Loop ? count : count - 1;
  float left = travelled_;
  glm::vec3 at = points.front();
  glm::vec3 heading{0.0f};
  for (size_t i = 0; i < segments; ++i) {
    const glm::vec3 from = points[i];
    const glm::vec3 to = points[(i + 1) % count];
    const float piece = glm::distance(from, to);
    // Two equal points in a row would divide by zero below; skipping them also keeps the last
    // usable heading.
    if (piece <= 0.0f) continue;
    heading = (to - from) / piece;
    if (left <= piece) {
      at = from + heading * left;
      break;
    }
    left -= piece;
    at = to;
  }
  object->transform().SetPosition(at);
  // In GLM's default right-handed form quatLookAt turns -Z toward its argument, so the negated
  // heading points +Z along the path.
  if (lookAlongPath && glm::length(heading) > 0.0f)
    object->transform().SetRotation(glm::quatLookAt(-heading, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace kits
