#include "platform/fps/Player.h"

#include "platform/fps/Vitals.h"

namespace fps {

void Player::ApplyDamage(float amount, bool melee) {
  Vitals* target = vitals ? vitals.get() : GetComponent<Vitals>();
  if (target) target->ApplyDamage(amount, melee);
}

void Player::ApplyDamage(const DamageInfo& info) { ApplyDamage(info.amount, info.melee); }

}  // namespace fps
