/*
 * Runs two countdowns against the distance to the player: `Update` picks the blow inside `range`
 * and the shot beyond it, and `Fire` rolls the shot against `ChanceToHit`. The shot's countdown
 * stands still while the player is within reach, whereas the blow's is refilled on frames spent
 * outside it. `ReadyToFire` asks the `EnemyAI` beside it, so a guard without one can strike but
 * does not shoot.
 */
#include "platform/fps/EnemyAttack.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/Player.h"
#include "platform/fps/Difficulty.h"
#include "platform/fps/PlayerMovement.h"

namespace fps {

void EnemyAttack::Start() { difficulty = StoredDifficultyFactor(engine().store()); }

void EnemyAttack::OnEnable() {
  cooldown_ = attackInterval;
  fireCooldown_ = fireInterval;
}

float EnemyAttack::ChanceToHit(float distance, float playerSpeed) const {
  // With the defaults, 60 m gives 60 / (60 + 60) = 0.5 and a player at 2 m/s halves that again, so
  // accuracy 0.5 at difficulty 1 comes to 0.125.
  const float byDistance = halfChanceDistance / (halfChanceDistance + std::max(0.0f, distance));
  const float byMovement = 1.0f / (1.0f + std::max(0.0f, playerSpeed) / std::max(halfChanceSpeed, 1e-3f));
  return std::clamp(accuracy * difficulty * byDistance * byMovement, 0.0f, 1.0f);
}

bool EnemyAttack::ReadyToFire(float distance) const {
  if (distance > fireRange) return false;
  const EnemyAI* ai = ai_.get();
  if (!ai || !ai->isActiveAndEnabled() || !ai->seesTarget()) return false;
  // Running for cover, or reeling from a hit, is no time to aim.
  return ai->state() != EnemyAI::State::TakingCover && !ai->staggered();
}

void EnemyAttack::Update() {
  // Found once: a squad of thousands each looking through its components every frame adds up.
  if (!ai_) ai_ = GetComponent<EnemyAI>();
  if (!target)
    if (auto* player = engine().FindFirstActive<Player>()) target = player->gameObject();
  if (!target || !target->activeInHierarchy()) return;
  const float dt = engine().time().deltaTime;
  const float distance = glm::length(target->transform().position() - transform().position());
  if (distance <= range) {
    cooldown_ -= dt;
    if (cooldown_ > 0.0f) return;
    // Adding the interval keeps the overshoot: from -0.02 the next wait is 1.48 s, so blows hold
    // their average pace at uneven frame rates.
    cooldown_ += attackInterval;
    if (auto* player = target->GetComponent<Player>()) {
      ++attacksMade;
      player->ApplyDamage(damage * difficulty, melee);
    }
    return;
  }
  cooldown_ = attackInterval;  // each approach winds up anew
  if (!ReadyToFire(distance)) {
    // Raised to at least half an interval, 1 s by default; a longer wait is kept.
    fireCooldown_ = std::max(fireCooldown_, 0.5f * fireInterval);  // taking aim again
    return;
  }
  fireCooldown_ -= dt;
  if (fireCooldown_ > 0.0f) return;
  fireCooldown_ += fireInterval;
  Fire(distance);
}

void EnemyAttack::Fire(float distance) {
  auto* player = target->GetComponent<Player>();
  if (!player) return;
  ++shotsFired;
  const float speed = player->movement ? player->movement->speed() : 0.0f;
  if (engine().random().Value() >= ChanceToHit(distance, speed)) return;
  ++shotsHit;
  player->ApplyDamage(damage * difficulty, false);
}

}  // namespace fps
