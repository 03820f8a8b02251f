#include "platform/kits/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace kits {

namespace {

// Closer than this the camera has no direction to the target worth keeping.
constexpr float kTooClose = 1e-4f;
// Straight above or below the target the look rotation has no defined up.
constexpr float kPitchLimit = 89.0f;

}  // namespace

void OrbitCamera::SetTarget(engine::GameObject& lookAt) {
  target = lookAt;
  const glm::vec3 offset = transform().position() - lookAt.transform().position();
  const float length = glm::length(offset);
  if (length > kTooClose) {
    distance = length;
    yaw = glm::degrees(std::atan2(offset.x, offset.z));
    pitch = glm::degrees(std::asin(std::clamp(offset.y / length, -1.0f, 1.0f)));
  }
  Place();
}

void OrbitCamera::Orbit(float yawDegrees, float pitchDegrees) {
  yaw = std::remainder(yaw + yawDegrees, 360.0f);
  pitch = std::clamp(pitch + pitchDegrees, minPitch, maxPitch);
}

void OrbitCamera::Zoom(float metres) { distance = std::clamp(distance - metres, minDistance, maxDistance); }

void OrbitCamera::Place() {
  engine::GameObject* lookAt = target.get();
  if (!lookAt) return;
  const float p = glm::radians(std::clamp(pitch, -kPitchLimit, kPitchLimit));
  const float y = glm::radians(yaw);
  const glm::vec3 outward{std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y)};
  const glm::vec3 centre = lookAt->transform().position();
  transform().SetPosition(centre + outward * distance);
  // Forward is +Z for our objects, hence the left-handed look rotation.
  transform().SetRotation(glm::quatLookAtLH(-outward, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace kits
