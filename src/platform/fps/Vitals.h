#pragma once
// The player's hit points. Damage has no attacker; the death event is raised once.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace fps {

class Vitals final : public engine::Component {
 public:
  float hitPoints = 100.0f;
  float maxHitPoints = 100.0f;
  bool dead = false;
  bool lastHitWasMelee = false;  // for the pain display and tests

  engine::Event<float> onDamaged;  // hit points taken, after they are subtracted
  engine::Event<> onDeath;         // the binding reports the failed mission from here

  // Amounts of 0 or less and damage after death do nothing.
  void ApplyDamage(float amount, bool melee);
};

}  // namespace fps
