#pragma once
// A small arena: an engine stepped at a fixed frame time and the player rig from its template.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/fps/Player.h"
#include "platform/fps/Rigs.h"

namespace fps_testing {

constexpr float kStep = 1.0f / 64.0f;  // exact in binary, so times add up without drift

class Arena : public testing::Test {
 protected:
  engine::Engine engine;

  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kStep);
  }

  fps::Player& SpawnPlayer(glm::vec3 at = glm::vec3(0.0f), int weaponCount = 4) {
    engine::Template rig{"Player", [weaponCount](engine::GameObject& root) {
                           fps::PlayerRigOptions options;
                           options.weaponCount = weaponCount;
                           fps::BuildPlayerRig(root, options);
                         }};
    engine::GameObject& player = engine.Instantiate(rig, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return *player.GetComponent<fps::Player>();
  }

  engine::GameObject& SpawnEnemy(glm::vec3 at) {
    engine::Template enemy{"Enemy", [](engine::GameObject& root) { fps::BuildEnemy(root); }};
    return engine.Instantiate(enemy, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
};

}  // namespace fps_testing
