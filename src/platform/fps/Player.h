#pragma once
// The player rig's root component: found with a scene-wide lookup
// (`FindFirstActive<fps::Player>()`) and pointing at the rig's other parts.

#include "platform/engine/Component.h"
#include "platform/fps/Damageable.h"

namespace fps {

class Hud;
class PlayerInput;
class PlayerMovement;
class RoundsInFlight;
class Sway;
class Vitals;
class WeaponEffects;
class WeaponManager;

struct RoundLanding;

// The player's shooting over a mission, as a mission's goals and bests read it.
struct ShotTally {
  int fired = 0;
  int hits = 0;   // rounds that struck something that takes hits
  int kills = 0;  // characters the rounds killed
  int headshotKills = 0;
  float longestKill = 0.0f;                  // metres
  void Record(const RoundLanding& landing);  // `fired` is counted at the trigger
  // Hits per round fired, in whole percent; 0 before the first shot.
  int AccuracyPercent() const;
};

class Player final : public engine::Component, public Damageable {
 public:
  ShotTally shots;                 // every round the player's weapons fired this mission, once it landed
  engine::Ref<PlayerInput> input;  // the one way hosts move, aim and fire
  engine::Ref<PlayerMovement> movement;
  engine::Ref<Vitals> vitals;
  engine::Ref<WeaponManager> weapons;
  engine::Ref<WeaponEffects> weaponEffects;
  engine::Ref<Hud> hud;
  engine::Ref<RoundsInFlight> rounds;    // the rounds the player has in the air
  engine::Ref<Sway> sway;                // the aim's drift and the held breath
  engine::Ref<engine::GameObject> view;  // the eye: shots leave along its forward axis

  // Damage to the player has no attacker; it goes to the vitals.
  void ApplyDamage(float amount, bool melee);
  void ApplyDamage(const DamageInfo& info) override;
};

}  // namespace fps
