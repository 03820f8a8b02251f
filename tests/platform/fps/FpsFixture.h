#pragma once
// A small arena: an engine stepped at a fixed frame time and the player rig from its template.

#include <cmath>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Template.h"
#include "platform/fps/Layers.h"
#include "platform/fps/Player.h"
#include "platform/fps/Rigs.h"
#include "platform/fps/RoundsInFlight.h"

namespace fps_testing {

constexpr float kStep = 1.0f / 64.0f;  // exact in binary, so times add up without drift

class Arena : public testing::Test {
 protected:
  engine::Engine engine;

  void Run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) engine.Frame(kStep);
  }

  // Runs frames of `step` until the player's round `round` lands, at most `seconds`: what it did.
  std::optional<fps::RoundLanding> Landing(fps::Player& player, int round, float seconds = 3.0f, float step = kStep) {
    auto landed = std::make_shared<std::optional<fps::RoundLanding>>();
    player.rounds->onLanded.AddListener([landed, round](const fps::RoundLanding& landing) {
      if (landing.round == round) *landed = landing;
    });
    for (float t = 0; t < seconds && !*landed; t += step) engine.Frame(step);
    return *landed;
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

  // Facing along +z unless turned.
  engine::GameObject& SpawnEnemy(glm::vec3 at, glm::quat facing = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    engine::Template enemy{"Enemy", [](engine::GameObject& root) { fps::BuildEnemy(root); }};
    return engine.Instantiate(enemy, at, facing);
  }

  // A solid block standing on `base` (the middle of its underside).
  engine::GameObject& AddBox(glm::vec3 base, glm::vec3 size) {
    engine::GameObject& box = engine.CreateObject("Box");
    box.layer = fps::kGeometryLayer;
    box.transform().SetPosition(base + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    box.AddComponent<engine::BoxCollider>().size = size;
    return box;
  }

  void AddGround() {
    engine::GameObject& ground = engine.CreateObject("Ground");
    ground.layer = fps::kGroundLayer;
    ground.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    ground.AddComponent<engine::BoxCollider>().size = glm::vec3(600.0f, 1.0f, 600.0f);
  }
};

}  // namespace fps_testing
