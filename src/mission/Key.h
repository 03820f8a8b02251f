#pragma once
// The key pick-up of a hostage level.

#include "mission/Hostage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Key : public engine::Component {
 public:
  engine::Ref<Hostage> hostage;  // the level's captive

 protected:
  void OnTriggerEnter(const engine::TriggerContact& other) override;
};
