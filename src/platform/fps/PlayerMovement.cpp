/*
 * Moves the player rig in two ways that share one path: a one-frame intent from Move, or a
 * destination kept until it is reached or blocked. Update turns whichever is set into a horizontal
 * offset no longer than StepLength, and MoveBy asks MoveOnGround how much of it the world allows.
 * A move that changes the position is noted with its frame number, which is what speed() reads.
 * Crouching shortens the step, lowers the body tested against the world and drops the view.
 */
#include "platform/fps/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Player.h"

namespace fps {

void PlayerMovement::WalkTo(const glm::vec3& point) { destination = point; }

void PlayerMovement::Stop() { destination.reset(); }

void PlayerMovement::Teleport(const glm::vec3& point) {
  // An old walk would otherwise pull the rig back from its new place. The jump bypasses MoveBy, so
  // it is neither tested against walls nor counted in speed().
  destination.reset();
  transform().SetPosition(point);
  Moved();
}

float PlayerMovement::StepLength(float seconds) const {
  return walkSpeed * (crouched_ ? crouchSpeedFactor : 1.0f) * seconds;
}

GroundBody PlayerMovement::CurrentBody() const {
  GroundBody now = body;
  // Crouched, the body reaches a little above the eye.
  if (crouched_) now.height = std::min(body.height, crouchingEyeHeight + 0.2f);
  return now;
}

glm::vec3 PlayerMovement::MoveBy(const glm::vec3& offset) {
  const glm::vec3 here = transform().position();
  const glm::vec3 there = MoveOnGround(engine().physics(), here, offset, CurrentBody());
  if (there == here) return glm::vec3(0.0f);
  transform().SetPosition(there);
  Moved();
  const long long frame = engine().time().frameCount;
  // Several moves in one frame, such as a key press and then Update, add up; the first move of a
  // new frame starts the sum again.
  if (frame != moveFrame_) movedInFrame_ = 0.0f;
  moveFrame_ = frame;
  movedInFrame_ += glm::length(glm::vec3(there.x - here.x, 0.0f, there.z - here.z));
  return there - here;
}

void PlayerMovement::SetCrouched(bool crouch) {
  if (crouch == crouched_) return;
  // Standing up under a low roof is not possible.
  if (!crouch) {
    crouched_ = false;
    engine::RaycastHit hit;
    // The ray covers only the space that standing adds, from the crouched eye up to the full body
    // height. A hit restores the crouch and leaves the view where it was.
    const glm::vec3 eye = transform().position() + glm::vec3(0.0f, crouchingEyeHeight, 0.0f);
    if (engine().physics().Raycast(eye, glm::vec3(0.0f, 1.0f, 0.0f), hit, body.height - crouchingEyeHeight,
                                   body.solidMask)) {
      crouched_ = true;
      return;
    }
  }
  crouched_ = crouch;
  if (auto* player = GetComponent<Player>(); player && player->view)
    player->view->transform().localPosition.y = eyeHeight();
}

float PlayerMovement::speed() const {
  const auto& time = engine().time();
  // A move made earlier in this frame or in the last one: callers update in either order.
  if (time.frameCount - moveFrame_ > 1 || !(time.deltaTime > 0.0f)) return 0.0f;
  return movedInFrame_ / time.deltaTime;
}

void PlayerMovement::Move(float forward, float right) {
  if (!std::isfinite(forward) || !std::isfinite(right)) return;
  glm::vec2 intent(std::clamp(forward, -1.0f, 1.0f), std::clamp(right, -1.0f, 1.0f));
  // Keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71), while a half push stays
  // half speed.
  if (glm::length(intent) > 1.0f) intent = glm::normalize(intent);
  destination.reset();
  intent_ = intent;
}

void PlayerMovement::Update() {
  if (intent_ != glm::vec2(0.0f)) {
    const glm::vec3 f = transform().forward();
    const glm::vec3 r = transform().right();
    glm::vec3 heading = glm::vec3(f.x, 0, f.z) * intent_.x + glm::vec3(r.x, 0, r.z) * intent_.y;
    // Used up even when the time step is zero, so an intent given while paused does not carry
    // over.
    intent_ = glm::vec2(0.0f);
    if (glm::length(heading) > 1.0f) heading = glm::normalize(heading);
    const float step = StepLength(engine().time().deltaTime);
    if (step > 0.0f) MoveBy(heading * step);
    return;
  }
  if (!destination) return;
  const glm::vec3 here = transform().position();
  glm::vec3 toGo = *destination - here;
  toGo.y = 0.0f;  // the floor decides the height
  const float distance = glm::length(toGo);
  const float step = StepLength(engine().time().deltaTime);
  if (distance <= 1e-4f) {
    destination.reset();
    return;
  }
  if (!(step > 0.0f)) return;
  const glm::vec3 wanted = distance <= step ? toGo : toGo * (step / distance);
  // A standing step of 0.4 m that gets less than 0.04 m along ends the walk below.
  const glm::vec3 moved = MoveBy(wanted);
  // There, or barely creeping along a wall in the way: the walk ends.
  if (distance <= step || glm::length(glm::vec3(moved.x, 0.0f, moved.z)) < 0.1f * glm::length(wanted))
    destination.reset();
}

// Colliders below the rig follow the transform; the physics is told so triggers see it.
void PlayerMovement::Moved() {
  for (auto* collider : gameObject().GetComponentsInChildren<engine::Collider>())
    if (collider->isActiveAndEnabled()) engine().physics().Moved(*collider);
}

}  // namespace fps
