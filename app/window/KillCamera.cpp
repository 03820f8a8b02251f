#include "window/KillCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "window/WorldEffects.h"

namespace app {
namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// The camera rides a little above and to the right of the round, so the round and the trail
// it draws are seen against the land rather than hiding the target.
constexpr float kAbove = 0.07f, kBeside = 0.09f;

// How far the camera swings round the hit while it holds there.
constexpr float kHoldTurnDegrees = 25.0f;

}  // namespace

bool KillCamera::Offer(const ShotSeen& shot, bool lastGuard, bool wanted, double gameSeconds) {
  if (!cue_.Offer(shot, lastGuard, wanted, gameSeconds)) return false;
  path_ = shot.path;
  along_.assign(1, 0.0f);
  for (size_t i = 1; i < path_.size(); ++i) along_.push_back(along_.back() + glm::distance(path_[i - 1], path_[i]));
  return true;
}

glm::vec3 KillCamera::At(float metres, glm::vec3* direction) const {
  if (path_.size() < 2) return path_.empty() ? glm::vec3(0.0f) : path_.front();
  // The segment that holds `metres`; before the muzzle, the line of the first one runs back.
  size_t i = 1;
  while (i + 1 < along_.size() && along_[i] < metres) ++i;
  const float length = along_[i] - along_[i - 1];
  const glm::vec3 dir = length > 0 ? (path_[i] - path_[i - 1]) / length : glm::vec3(0, 0, 1);
  if (direction) *direction = dir;
  const float into = std::min(metres, along_.back()) - along_[i - 1];
  return path_[i - 1] + dir * into;
}

glm::vec3 KillCamera::RoundAt() const { return At(cue_.flown() * along_.back()); }

ViewCamera KillCamera::Camera() const {
  ViewCamera camera;
  if (path_.size() < 2) return camera;
  const float total = along_.back();
  const float at = cue_.flown() * total;
  glm::vec3 dir;
  const glm::vec3 anchor = At(std::min(at, total - kShortOfHit), &dir);
  const glm::vec3 side = glm::normalize(glm::cross(kUp, dir));
  glm::vec3 eye = anchor - dir * kBehindMetres + kUp * kAbove + side * kBeside;
  // It looks where the round is going: the man grows in the view as the round closes on him.
  const glm::vec3 hit = path_.back();
  if (const float held = cue_.held(); held > 0) {
    // At the hit: the camera turns about the man the round struck, looking at where it went in.
    const float turn = glm::radians(kHoldTurnDegrees) * std::min(1.0f, held / KillCameraCue::kHoldSeconds);
    eye = hit + glm::angleAxis(turn, kUp) * (eye - hit);
  }
  const glm::vec3 target = hit;
  camera.found = true;
  camera.playerView = false;
  camera.position = eye;
  camera.rotation = glm::quatLookAtLH(glm::normalize(target - eye), kUp);
  camera.fieldOfView = 40.0f;  // a long lens: the man far off is more than a speck
  return camera;
}

std::vector<DrawInstance> KillCamera::Draws() const {
  std::vector<DrawInstance> draws;
  if (!showing() || path_.size() < 2) return draws;
  const float at = cue_.flown() * along_.back();
  glm::vec3 dir;
  const glm::vec3 round = At(at, &dir);
  if (cue_.flown() < 1.0f) {
    // The round itself, a short brass slug, and the line it leaves in the air just behind it.
    draws.push_back({Primitive::Box, StreakBetween(round - dir * 0.06f, round, 0.012f), glm::vec3(0.95f, 0.74f, 0.36f),
                     0.8f, 0, 0});
    draws.push_back({Primitive::Box, StreakBetween(At(std::max(0.0f, at - 0.4f)), round - dir * 0.06f, 0.004f),
                     glm::vec3(0.92f, 0.92f, 0.86f), 0.5f, 0, 0});
    return draws;
  }
  // At the hit, a puff of blood thrown back out of the wound, spreading as the camera holds.
  const float t = std::clamp(cue_.held() / KillCameraCue::kHoldSeconds, 0.0f, 1.0f);
  const glm::vec3 side = glm::normalize(glm::cross(kUp, dir)), up = glm::cross(dir, side);
  constexpr float kSpread[][2] = {{0, 0}, {0.7f, 0.3f}, {-0.6f, 0.5f}, {0.2f, -0.7f}, {-0.4f, -0.4f}};
  for (const auto& [x, y] : kSpread) {
    const glm::vec3 at = round + (-dir * 0.2f + side * (x * 0.14f) + up * (y * 0.14f)) * std::sqrt(t);
    const float size = (0.05f + 0.09f * t) * (1.0f - 0.6f * t * t);
    draws.push_back({Primitive::Sphere, glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(size)),
                     glm::vec3(0.42f, 0.05f, 0.04f), 0.0f, 0, 0});
  }
  return draws;
}

}  // namespace app
