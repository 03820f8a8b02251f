#include "platform/fps/Vitals.h"

#include <algorithm>

namespace fps {

void Vitals::ApplyDamage(float amount, bool melee) {
  if (dead || !(amount > 0.0f)) return;
  lastHitWasMelee = melee;
  hitPoints = std::max(0.0f, hitPoints - amount);
  onDamaged.Invoke(amount);
  if (hitPoints <= 0.0f && !dead) {
    dead = true;  // set before raising, so a listener that hurts again cannot die twice
    onDeath.Invoke();
  }
}

}  // namespace fps
