#pragma once
// An enemy character's hit points. Switched off it takes no damage; its death event is
// raised exactly once, and the character's AI and attack stop with it.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Damageable.h"

namespace fps {

class CharacterDamageReceiver final : public engine::Component, public Damageable {
 public:
  float hitPoints = 100.0f;
  bool dead = false;
  bool killedByBlast = false;    // the blow that killed him was an explosion
  float bodyRemoveTime = 10.0f;  // seconds of game time before a dead body is removed; below 0: kept

  engine::Event<> onDeath;  // the binding reports the enemy's death from here
  engine::Event<const DamageInfo&> onDamaged;

  void ApplyDamage(float amount, const glm::vec3& attackDirection, const glm::vec3& attackerPosition,
                   engine::Ref<engine::GameObject> attacker, bool dealtByPlayer, bool isExplosion,
                   engine::Ref<engine::GameObject> hitBody = {}, float bodyForce = 0.0f);
  void ApplyDamage(const DamageInfo& info) override;

 private:
  void RemoveBody();
};

}  // namespace fps
