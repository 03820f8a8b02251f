#pragma once
// On every enemy character: registers it with the enemy manager and reports its death. The
// enemy template binds its character damage receiver's death event to Dead().

#include "platform/engine/Component.h"

class NPCEnemey : public engine::Component {
 public:
  void Dead();

 protected:
  void Start() override;
};
