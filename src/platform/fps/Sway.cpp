/*
 * Keeps a running count of game seconds that the breath, the boost after a hit and the two sine
 * waves all read. Each update advances it, notes whether the rig moved, ends a breath phase that
 * is due, then eases the size towards Target() and writes the offset Weapon::Fire aims with.
 * HoldBreath and ReleaseBreath just set the phase and its end time, so the drift answers them from
 * the next update.
 */
#include "platform/fps/Sway.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"

namespace fps {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kWalkingMetresPerSecond = 0.3f;  // slower than this is standing still
}  // namespace

// A mil here is a thousandth of a radian: 10 mils right moves the aim about 1 m at 100 m. `up`
// must not be parallel to `forward`, or there is no right to normalize.
glm::vec3 DriftedAim(const glm::vec3& forward, const glm::vec3& up, const glm::vec2& mils) {
  const glm::vec3 right = glm::normalize(glm::cross(up, forward));
  return glm::normalize(forward + right * std::tan(mils.x * 0.001f) + up * std::tan(mils.y * 0.001f));
}

void Sway::Start() {
  lastPosition_ = transform().position();
  if (auto* player = GetComponent<Player>(); player && player->vitals) {
    // A further hit restarts the time instead of adding to it.
    engine::Ref<Sway> self(this);
    player->vitals->onDamaged.AddListener([self](float) {
      if (self) self->hurtUntil_ = self->seconds_ + self->hitSeconds;
    });
  }
  size_ = Target();
}

float Sway::breathLeft() const { return breath_ == Breath::Holding ? std::max(0.0f, breathUntil_ - seconds_) : 0.0f; }

void Sway::HoldBreath() {
  if (breath_ != Breath::Ready) return;
  breath_ = Breath::Holding;
  breathUntil_ = seconds_ + breathHoldSeconds;
}

void Sway::ReleaseBreath() {
  if (breath_ != Breath::Holding) return;
  // Worked out before the phase changes, because breathLeft() is 0 outside Holding. Let go after 2
  // s of 5, `used` is 0.4 and recovery lasts 1.6 s of 4; the floor of 0.1 makes even a tap cost
  // 0.4 s.
  const float used = breathHoldSeconds > 0.0f ? 1.0f - breathLeft() / breathHoldSeconds : 1.0f;
  breath_ = Breath::Recovering;
  breathUntil_ = seconds_ + breathRecoverySeconds * std::clamp(used, 0.1f, 1.0f);
}

float Sway::Target() const {
  const auto* player = GetComponent<Player>();
  const Weapon* weapon = player && player->weapons ? player->weapons->CurrentWeapon() : nullptr;
  float size = weapon ? weapon->swayMils : 0.0f;
  const float magnification = player && player->input ? player->input->Magnification() : 1.0f;
  size *= 1.0f + magnificationGrowth * std::max(0.0f, magnification - 1.0f);
  if (moved_) size *= walkingFactor;
  if (seconds_ < hurtUntil_) size *= hitFactor;
  if (player && player->movement && player->movement->crouched()) size *= crouchedFactor;
  if (breath_ == Breath::Holding) size *= heldFactor;
  if (breath_ == Breath::Recovering) size *= recoveringFactor;
  return size;
}

void Sway::Update() {
  const float dt = engine().time().deltaTime;
  if (!(dt > 0.0f)) return;
  seconds_ += dt;
  const glm::vec3 here = transform().position();
  moved_ = glm::length(here - lastPosition_) > kWalkingMetresPerSecond * dt;
  lastPosition_ = here;
  // The release sets a new end time, so the next line does not measure the recovery against the
  // hold's.
  if (breath_ == Breath::Holding && seconds_ >= breathUntil_) ReleaseBreath();  // it runs out
  if (breath_ == Breath::Recovering && seconds_ >= breathUntil_) breath_ = Breath::Ready;
  const float follow = settleSeconds > 0.0f ? std::min(1.0f, dt / settleSeconds) : 1.0f;
  // At 0.02 s a frame and 0.4 s to settle, 5% of the gap closes each frame; the cap of 1 stops a
  // long frame overshooting.
  size_ += (Target() - size_) * follow;
  // A slow figure: periods of 4.3 s and 2.9 s never line up, so it never repeats exactly.
  offset_ = size_ * glm::vec2(std::sin(kTwoPi * seconds_ / 4.3f), 0.8f * std::sin(kTwoPi * seconds_ / 2.9f + 1.1f));
}

}  // namespace fps
