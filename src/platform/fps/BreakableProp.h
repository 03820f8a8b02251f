#pragma once
// A prop that breaks after enough damage: hidden (or removed) once broken.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/fps/Damageable.h"

namespace fps {

class BreakableProp final : public engine::Component, public Damageable {
 public:
  float hitPoints = 50.0f;
  bool broken = false;
  bool destroyOnBreak = false;  // false: the object is hidden
  engine::Event<> onBreak;

  void ApplyDamage(float amount);
  void ApplyDamage(const DamageInfo& info) override { ApplyDamage(info.amount); }
};

}  // namespace fps
