/*
 * Turns a hit on one part into a hit on the whole character. The overload with loose arguments
 * packs them into a DamageInfo; the other passes an adjusted copy to the owner.
 */
#include "platform/fps/BodyPartDamageReceiver.h"

#include <utility>

#include "platform/fps/CharacterDamageReceiver.h"

namespace fps {

CharacterDamageReceiver* BodyPartDamageReceiver::Character() const {
  return character ? character.get() : GetComponentInParent<CharacterDamageReceiver>();
}

void BodyPartDamageReceiver::ApplyDamage(float amount, const glm::vec3& attackDirection,
                                         const glm::vec3& attackerPosition, engine::Ref<engine::GameObject> attacker,
                                         bool dealtByPlayer, bool isExplosion) {
  DamageInfo info;
  info.amount = amount;
  info.direction = attackDirection;
  info.attackerPosition = attackerPosition;
  info.attacker = std::move(attacker);
  info.dealtByPlayer = dealtByPlayer;
  info.isExplosion = isExplosion;
  ApplyDamage(info);
}

void BodyPartDamageReceiver::ApplyDamage(const DamageInfo& info) {
  CharacterDamageReceiver* owner = Character();
  // Without an owner the hit is dropped.
  if (!owner) return;
  // The caller's info stays unscaled: 30 with multiplier 2 forwards 60.
  DamageInfo forwarded = info;
  forwarded.amount = info.amount * damageMultiplier;
  forwarded.hitBody = gameObject();
  // Head wins when both flags are set.
  forwarded.part = isHead ? BodyPart::Head : isLeg ? BodyPart::Leg : BodyPart::Body;
  owner->ApplyDamage(forwarded);
}

}  // namespace fps
