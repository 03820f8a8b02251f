/*
 * Takes hits for a character and carries out its death. A hit goes to the damage listeners first;
 * if the character survives, an enabled AI reacts to it. A fatal hit stops the AI and the attack,
 * pushes the struck body, raises onDeath, makes a noise and schedules the body's removal.
 */
#include "platform/fps/CharacterDamageReceiver.h"

#include <utility>
#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/Squad.h"

namespace fps {

void CharacterDamageReceiver::ApplyDamage(float amount, const glm::vec3& attackDirection,
                                          const glm::vec3& attackerPosition, engine::Ref<engine::GameObject> attacker,
                                          bool dealtByPlayer, bool isExplosion, engine::Ref<engine::GameObject> hitBody,
                                          float bodyForce) {
  DamageInfo info;
  info.amount = amount;
  info.direction = attackDirection;
  info.attackerPosition = attackerPosition;
  info.attacker = std::move(attacker);
  info.dealtByPlayer = dealtByPlayer;
  info.isExplosion = isExplosion;
  info.hitBody = std::move(hitBody);
  info.bodyForce = bodyForce;
  ApplyDamage(info);
}

void CharacterDamageReceiver::ApplyDamage(const DamageInfo& info) {
  // A character still asleep behind the objective screen cannot be hurt.
  if (dead || !isActiveAndEnabled() || !(info.amount > 0.0f)) return;
  hitPoints = std::max(0.0f, hitPoints - info.amount);
  onDamaged.Invoke(info);
  // A listener may have dealt the fatal damage itself; that nested call has then already carried
  // out the death.
  if (dead) return;
  if (hitPoints > 0.0f) {
    if (auto* ai = GetComponent<EnemyAI>(); ai && ai->isActiveAndEnabled()) ai->TakeHit(info);
    return;
  }
  dead = true;  // before raising: a listener's own damage cannot raise a second death
  killedByBlast = info.isExplosion;
  if (auto* ai = GetComponent<EnemyAI>()) {
    // Fall comes before the AI is switched off, and is skipped for one that was off already.
    if (ai->isActiveAndEnabled()) ai->Fall();
    ai->SetEnabled(false);
  }
  if (auto* attack = GetComponent<EnemyAttack>()) attack->SetEnabled(false);
  // An impulse changes velocity by impulse over mass, so multiplying by mass makes bodyForce 3
  // along a unit direction add 3 m/s to a light or heavy body alike.
  if (info.hitBody && info.bodyForce > 0.0f)
    if (auto* body = info.hitBody->GetComponent<engine::Rigidbody>(); body && !body->isKinematic)
      body->AddForce(info.direction * info.bodyForce * body->mass, engine::ForceMode::Impulse);
  onDeath.Invoke();
  MakeNoise(engine(), NoiseKind::Death, transform().position());
  if (bodyRemoveTime >= 0.0f) Invoke(&CharacterDamageReceiver::RemoveBody, bodyRemoveTime);
}

void CharacterDamageReceiver::RemoveBody() { engine().Destroy(gameObject()); }

}  // namespace fps
