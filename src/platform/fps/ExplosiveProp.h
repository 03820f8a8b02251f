#pragma once
// An explosive barrel. Switched off it takes no damage; once damaged enough it plays the
// explosion effect, hurts every receiver within `explosionRadius` (characters, the player,
// other props) that no solid on `coverMask` shields, pushes rigid bodies away and destroys
// its object.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Damageable.h"

namespace fps {

class WeaponEffects;

class ExplosiveProp final : public engine::Component, public Damageable {
 public:
  float hitPoints = 30.0f;
  float explosionRadius = 6.0f;    // metres
  float explosionDamage = 200.0f;  // full damage to everything in reach, no falloff
  float explosionForce = 10.0f;    // push per unit of body mass
  engine::LayerMask blastMask = engine::kAllLayers;
  engine::LayerMask coverMask = 0;     // layers whose colliders stand between the blast and a target
  engine::Ref<WeaponEffects> effects;  // found when empty
  bool exploded = false;
  engine::Event<> onExplode;

  void ApplyDamage(float amount);
  void ApplyDamage(const DamageInfo& info) override { ApplyDamage(info.amount); }
  bool HasGoneOff() const override { return exploded; }
  void Explode();

 private:
  bool Shielded(const engine::Collider& target, const glm::vec3& centre);
};

}  // namespace fps
