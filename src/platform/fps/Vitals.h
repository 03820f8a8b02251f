#pragma once
// The player's hit points. Damage has no attacker; the death event is raised once. On its
// first frame it takes the stored character's health and armour from `characters`.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace fps {

struct CharacterVitals {
  float health = 100.0f;  // hit points at spawn
  float armour = 0.0f;    // share of each hit it stops, 0 to 0.9
};

class Vitals final : public engine::Component {
 public:
  std::vector<CharacterVitals> characters;                       // by character index; empty: the fields as set
  std::string selectedCharacterKey = "CurrentlySelectedPlayer";  // store key of the chosen character
  float armour = 0.0f;
  float hitPoints = 100.0f;
  float maxHitPoints = 100.0f;
  bool dead = false;
  bool lastHitWasMelee = false;  // for the pain display and tests

  engine::Event<float> onDamaged;  // hit points taken, after they are subtracted
  engine::Event<> onDeath;         // the binding reports the failed mission from here

  // Amounts of 0 or less and damage after death do nothing.
  void ApplyDamage(float amount, bool melee);

 protected:
  void Start() override;
};

}  // namespace fps
