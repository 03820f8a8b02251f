#pragma once
// An arena with ground and a squad, and guards woken in it as a level's activation wakes them.

#include <glm/gtc/quaternion.hpp>

#include "FpsFixture.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/Squad.h"

namespace fps_testing {

inline glm::quat Facing(float yawDegrees) {
  return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

class Guards : public Arena {
 protected:
  fps::Squad* squad = nullptr;

  void SetUp() override {
    AddGround();
    squad = &engine.CreateObject("Squad").AddComponent<fps::Squad>();
  }

  // A guard at `at`, awake, facing `yaw` degrees (0 looks along +z).
  fps::EnemyAI& Guard(glm::vec3 at, float yaw = 0.0f) {
    engine::GameObject& enemy = SpawnEnemy(at, Facing(yaw));
    enemy.GetComponent<fps::EnemyAI>()->SetEnabled(true);
    enemy.GetComponent<fps::CharacterDamageReceiver>()->SetEnabled(true);
    enemy.GetComponent<fps::EnemyAttack>()->SetEnabled(true);
    return *enemy.GetComponent<fps::EnemyAI>();
  }

  static void Kill(fps::EnemyAI& guard) {
    guard.GetComponent<fps::CharacterDamageReceiver>()->ApplyDamage(500.0f, {}, {}, {}, true, false);
  }
};

}  // namespace fps_testing
