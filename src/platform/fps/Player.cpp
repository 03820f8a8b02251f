/*
 * Tallies landed rounds and passes damage on to `Vitals`, looking on the same object when the
 * field is empty; without either, damage is dropped.
 */
#include "platform/fps/Player.h"

#include <algorithm>

#include "platform/fps/ShotOutcome.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/Weapon.h"

namespace fps {

void ShotTally::Record(const RoundLanding& shot) {
  if (shot.damaged) ++hits;
  if (!shot.killed) return;
  ++kills;
  if (shot.head) ++headshotKills;
  longestKill = std::max(longestKill, shot.distance);
}

// The long long factor keeps 100 * hits from overflowing an int. Division drops the fraction: 2
// hits from 3 rounds give 66.
int ShotTally::AccuracyPercent() const { return fired > 0 ? static_cast<int>(100LL * hits / fired) : 0; }

void Player::ApplyDamage(float amount, bool melee) {
  Vitals* target = vitals ? vitals.get() : GetComponent<Vitals>();
  if (target) target->ApplyDamage(amount, melee);
}

void Player::ApplyDamage(const DamageInfo& info) { ApplyDamage(info.amount, info.melee); }

}  // namespace fps
