#pragma once
// An enemy's attack once switched on: while the player is within `range` it hurts the
// player's vitals every `attackInterval` seconds, the first hit one interval after it
// came in range. Off until enabled; stops for good when its character dies.

#include "platform/engine/Component.h"

namespace fps {

class EnemyAttack final : public engine::Component {
 public:
  float damage = 10.0f;
  float range = 2.5f;            // metres
  float attackInterval = 1.5f;   // seconds of game time
  bool melee = true;
  int attacksMade = 0;
  engine::Ref<engine::GameObject> target;  // the player; found when empty

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float cooldown_ = 0.0f;
};

}  // namespace fps
