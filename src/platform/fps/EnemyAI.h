#pragma once
// An enemy's behaviour once switched on: closes in on the player every frame and stops
// at `stoppingDistance`. Off until enabled; stops for good when its character dies.

#include "platform/engine/Component.h"

namespace fps {

class EnemyAI final : public engine::Component {
 public:
  float moveSpeed = 3.0f;          // metres per second of game time
  float stoppingDistance = 1.5f;   // metres from the player
  engine::Ref<engine::GameObject> target;  // the player; found when empty

 protected:
  void Update() override;
};

}  // namespace fps
