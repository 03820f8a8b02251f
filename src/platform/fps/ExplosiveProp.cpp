/*
 * Drains hit points until they reach zero, then sets off one blast that damages receivers, pushes
 * bodies, tells the `onExplode` listeners and destroys the object. Damage to another prop can run
 * that prop's own `Explode` inside this one's loop, so the state here has to hold up under
 * re-entry.
 */
#include "platform/fps/ExplosiveProp.h"

#include <algorithm>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/fps/BodyPartDamageReceiver.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/WeaponEffects.h"

namespace fps {

// Writing the test as !(amount > 0) turns away NaN as well as zero and negative amounts.
void ExplosiveProp::ApplyDamage(float amount) {
  // A barrel still asleep behind the objective screen does not go off.
  if (exploded || !isActiveAndEnabled() || !(amount > 0.0f)) return;
  hitPoints = std::max(0.0f, hitPoints - amount);
  if (hitPoints <= 0.0f) Explode();
}

// Tests a single line from the blast to the collider's middle. The target may itself be on
// `coverMask`, so meeting it first does not count as cover; meeting another collider does, even
// one of the same object.
bool ExplosiveProp::Shielded(const engine::Collider& target, const glm::vec3& centre) {
  if (coverMask == 0) return false;
  const engine::Transform& at = target.transform();
  const glm::vec3 middle = at.position() + at.rotation() * target.center;
  engine::RaycastHit hit;
  return engine().physics().Linecast(centre, middle, hit, coverMask) && hit.collider != &target;
}

void ExplosiveProp::Explode() {
  if (exploded) return;
  // Set before any damage goes out, so a neighbour's blast that reaches back here cannot start a
  // second explosion.
  exploded = true;
  const glm::vec3 centre = transform().position();
  WeaponEffects* fx = effects ? effects.get() : FindWeaponEffects();
  if (fx) fx->PlayExplosionEffect(centre);

  DamageInfo info;
  info.amount = explosionDamage;
  info.attackerPosition = centre;
  info.isExplosion = true;

  // One hit per receiver, however many of its colliders are in reach; body parts count as
  // their character.
  std::set<const void*> hurt;
  std::set<engine::Rigidbody*> pushed;
  const auto colliders = engine().physics().OverlapSphere(centre, explosionRadius, blastMask);
  // Held as Refs because damage dealt in the loop may destroy colliders still to be visited.
  std::vector<engine::Ref<engine::Collider>> inReach(colliders.begin(), colliders.end());
  for (const auto& ref : inReach) {
    engine::Collider* collider = ref.get();
    if (!collider) continue;  // gone in a chained blast
    engine::GameObject& object = collider->gameObject();
    if (&object == &gameObject() || object.IsMarkedForDestroy()) continue;
    if (Shielded(*collider, centre)) continue;
    if (auto* target = object.GetComponentInParent<Damageable>()) {
      // Casting to void* yields the address of the whole object, so a receiver has one key
      // whichever base it was found through.
      const void* key = dynamic_cast<const void*>(target);
      if (auto* part = dynamic_cast<BodyPartDamageReceiver*>(target))
        if (auto* owner = part->Character()) key = dynamic_cast<const void*>(owner);
      if (hurt.insert(key).second) target->ApplyDamage(info);
    }
    // Scaling by mass cancels it out of the speed gained: mass 5 at force 10 is given 50.
    if (auto* body = collider->attachedRigidbody(); body && !body->isKinematic && pushed.insert(body).second)
      body->AddExplosionForce(explosionForce * body->mass, centre, explosionRadius, 1.0f, engine::ForceMode::Impulse);
  }
  onExplode.Invoke();
  engine().Destroy(gameObject());
}

}  // namespace fps
