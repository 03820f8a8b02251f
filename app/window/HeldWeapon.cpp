#include "window/HeldWeapon.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace app {

void HeldWeapon::Update(const glm::vec3& eye, double now, bool fired, bool reloading) {
  const float dt = lastTime_ < 0 ? 0.0f : static_cast<float>(std::clamp(now - lastTime_, 0.0, 0.25));
  if (dt > 0) {
    const float moved = glm::length(glm::vec2(eye.x - lastEye_.x, eye.z - lastEye_.z));
    // A jump of the eye (a respawn, a cut to the mission) is no step.
    const float speed = moved > 3.0f ? 0.0f : moved / dt;
    walking_ += (std::min(speed / 3.0f, 1.0f) - walking_) * std::min(1.0f, dt * 8.0f);
    stride_ += moved < 3.0f ? moved * 3.9f : 0.0f;  // a full bob each 1.6 m walked
    drop_ += ((reloading ? 1.0f : 0.0f) - drop_) * std::min(1.0f, dt * 9.0f);
  }
  if (fired) firedAt_ = now;
  kick_ = std::exp(-static_cast<float>(now - firedAt_) * 14.0f);
  lastEye_ = eye;
  lastTime_ = now;
}

glm::mat4 HeldWeapon::InEye() const {
  const float bobX = std::sin(stride_) * 0.012f * walking_;
  const float bobY = -std::abs(std::cos(stride_)) * 0.014f * walking_;
  // Low on the right and rolled a little towards the eye, its muzzle leaning in towards the
  // crosshair: far enough out that the whole rifle shows, stock, action, scope and muzzle.
  glm::mat4 m =
      glm::translate(glm::mat4(1.0f), glm::vec3(0.21f + bobX, -0.31f + bobY - 0.32f * drop_, 0.8f - 0.07f * kick_));
  m = glm::rotate(m, glm::radians(-6.0f), glm::vec3(0, 1, 0));
  m = glm::rotate(m, glm::radians(-5.0f - 7.0f * kick_ + 35.0f * drop_), glm::vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(-24.0f + 14.0f * drop_), glm::vec3(0, 0, 1));
  return glm::translate(m, glm::vec3(0, -1.0f, 0));
}

glm::vec3 HeldWeapon::MuzzleOf(const Model& model) {
  float front = 0.0f;
  for (const ModelPart& part : model.parts)
    for (const glm::vec3& corner : part.Corners()) front = std::max(front, corner.z);
  return {0.0f, 1.0f, front};
}

}  // namespace app
