#pragma once
// On every barrel or mine that counts towards the objective: registers it and reports it
// when its object goes.

#include "platform/engine/Component.h"

class ExplosiveEnemy : public engine::Component {
 public:
  enum class Type { Barrel = 0, Mine = 1 };

  Type type = Type::Barrel;  // a label for the level author; the logic never reads it

 protected:
  void Start() override;
  void OnDestroy() override;
};
