#pragma once
// A guard's attack once switched on. Within `range` of the player it strikes in melee every
// `attackInterval` seconds, the first blow one interval after it came in reach. Farther out,
// while its AI is alerted, in position and sees the player, it fires every `fireInterval`
// seconds up to `fireRange`; each shot hits with `ChanceToHit`, which falls with distance and
// with the player's movement. `difficulty` scales both the chance and the damage. Off until
// enabled; stops for good when its character dies.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace fps {

class EnemyAI;

class EnemyAttack final : public engine::Component {
 public:
  float damage = 10.0f;
  float range = 2.5f;                // metres: melee reach
  float attackInterval = 1.5f;       // seconds of game time between blows
  bool melee = true;                 // blows in reach count as melee
  float fireRange = 160.0f;          // metres
  float fireInterval = 2.0f;         // seconds of game time between shots
  float accuracy = 0.5f;             // chance to hit a still player close by
  float halfChanceDistance = 60.0f;  // metres at which the chance has halved
  float halfChanceSpeed = 2.0f;      // metres per second of player movement that halve it again
  float difficulty = 1.0f;           // scales the chance and the damage; set from the stored difficulty
  int attacksMade = 0;               // blows landed
  int shotsFired = 0;
  int shotsHit = 0;
  engine::Ref<engine::GameObject> target;  // the player; found when empty

  // The chance one shot hits a player `distance` metres away moving at `playerSpeed` m/s.
  float ChanceToHit(float distance, float playerSpeed) const;

 protected:
  void Start() override;  // takes the stored difficulty
  void OnEnable() override;
  void Update() override;

 private:
  bool ReadyToFire(float distance) const;
  void Fire(float distance);

  engine::Ref<EnemyAI> ai_;  // the guard's own mind, which says when it may fire
  float cooldown_ = 0.0f;
  float fireCooldown_ = 0.0f;
};

}  // namespace fps
