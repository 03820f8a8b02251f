#pragma once
// What a hit carries, and the one entry every shootable thing offers. The framework's
// weapons and blasts look for a Damageable on the object hit or on its parents.

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace fps {

// Where a round met a character: a body hit staggers, a leg hit slows, a head hit hurts most.
enum class BodyPart { Body, Head, Leg };

struct DamageInfo {
  float amount = 0.0f;                       // hit points taken
  glm::vec3 direction{0.0f};                 // direction of the attack; zero for a blast
  glm::vec3 attackerPosition{0.0f};          // where the shot or blast came from
  engine::Ref<engine::GameObject> attacker;  // may be empty (a mine, a barrel)
  bool dealtByPlayer = false;
  bool isExplosion = false;
  bool melee = false;
  engine::Ref<engine::GameObject> hitBody;  // the body part struck, when one was
  BodyPart part = BodyPart::Body;
  float bodyForce = 0.0f;  // push on the struck body, per unit of mass
};

class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void ApplyDamage(const DamageInfo& info) = 0;
  // An explosive tells a shot that set it off; everything else never goes off.
  virtual bool HasGoneOff() const { return false; }
};

}  // namespace fps
