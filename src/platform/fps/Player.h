#pragma once
// The player rig's root component: found with a scene-wide lookup
// (`FindFirstActive<fps::Player>()`) and pointing at the rig's other parts.

#include "platform/engine/Component.h"
#include "platform/fps/Damageable.h"

namespace fps {

class Hud;
class PlayerInput;
class PlayerMovement;
class Vitals;
class WeaponEffects;
class WeaponManager;

class Player final : public engine::Component, public Damageable {
 public:
  engine::Ref<PlayerInput> input;  // the one way hosts move, aim and fire
  engine::Ref<PlayerMovement> movement;
  engine::Ref<Vitals> vitals;
  engine::Ref<WeaponManager> weapons;
  engine::Ref<WeaponEffects> weaponEffects;
  engine::Ref<Hud> hud;
  engine::Ref<engine::GameObject> view;  // the eye: shots leave along its forward axis

  // Damage to the player has no attacker; it goes to the vitals.
  void ApplyDamage(float amount, bool melee);
  void ApplyDamage(const DamageInfo& info) override;
};

}  // namespace fps
