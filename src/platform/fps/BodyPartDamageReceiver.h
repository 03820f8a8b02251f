#pragma once
// A body part's collider (head, limbs): hands its hits to the character it belongs to.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/fps/Damageable.h"

namespace fps {

class CharacterDamageReceiver;

class BodyPartDamageReceiver final : public engine::Component, public Damageable {
 public:
  engine::Ref<CharacterDamageReceiver> character;  // empty: the first one above this object
  float damageMultiplier = 1.0f;                   // a head takes more
  bool isHead = false;                             // a shot here is a headshot
  bool isLeg = false;                              // a shot here slows the character

  void ApplyDamage(float amount, const glm::vec3& attackDirection, const glm::vec3& attackerPosition,
                   engine::Ref<engine::GameObject> attacker, bool dealtByPlayer, bool isExplosion);
  void ApplyDamage(const DamageInfo& info) override;

  CharacterDamageReceiver* Character() const;
};

}  // namespace fps
