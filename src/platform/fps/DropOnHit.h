#pragma once
// A prop hanging or resting in place until hit: the first hit lets its rigid body fall.

#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Damageable.h"

namespace fps {

class DropOnHit final : public engine::Component, public Damageable {
 public:
  engine::Ref<engine::Rigidbody> body;  // empty: the one on this object
  bool dropped = false;

  void ApplyDamage(float amount);
  void ApplyDamage(const DamageInfo& info) override { ApplyDamage(info.amount); }
};

}  // namespace fps
