#include "platform/fps/Vitals.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"

namespace fps {

void Vitals::Start() {
  if (characters.empty()) return;
  const long long stored = engine().store().GetInt(selectedCharacterKey).value_or(0);
  long long chosen = stored;
  if (stored < 0 || stored >= static_cast<long long>(characters.size())) {
    // A stale or foreign index still spawns a player, as the first character.
    engine().log().Line("Stored character " + std::to_string(stored) + " is not one of the " +
                        std::to_string(characters.size()) + " characters; playing as character 0");
    chosen = 0;
  }
  const CharacterVitals& character = characters[static_cast<size_t>(chosen)];
  maxHitPoints = hitPoints = character.health;
  armour = character.armour;
}

void Vitals::ApplyDamage(float amount, bool melee) {
  if (dead || !(amount > 0.0f)) return;
  amount *= 1.0f - std::clamp(armour, 0.0f, 0.9f);
  lastHitWasMelee = melee;
  hitPoints = std::max(0.0f, hitPoints - amount);
  onDamaged.Invoke(amount);
  if (hitPoints <= 0.0f && !dead) {
    dead = true;  // set before raising, so a listener that hurts again cannot die twice
    onDeath.Invoke();
  }
}

}  // namespace fps
