// The heads-up weapon line keeps the player it found and finds the next one when that one goes.

#include <gtest/gtest.h>

#include "content/WeaponReadout.h"
#include "platform/engine/Engine.h"
#include "platform/fps/Rigs.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

TEST(WeaponReadout, FollowsThePlayerInHandsAndTheOneThatReplacesIt) {
  engine::Engine e;
  e.log().KeepLines(false);
  engine::GameObject& hud = e.CreateObject("Hud");
  auto& line = hud.AddComponent<engine::Text>();
  hud.AddComponent<content::WeaponReadout>().text = engine::Ref<engine::Text>(line);
  e.Frame(kStep);
  e.Frame(kStep);
  EXPECT_EQ(line.text, "Weapon: none");

  auto buildRig = [&] {
    engine::Engine::Batch batch(e);
    engine::GameObject& root = e.CreateObject("Player");
    fps::BuildPlayerRig(root);
    return engine::Ref<engine::GameObject>(root);
  };
  engine::Ref<engine::GameObject> first = buildRig();
  e.Frame(kStep);
  e.Frame(kStep);
  const std::string armed = line.text;
  EXPECT_EQ(armed.rfind("Weapon: ", 0), 0u);
  EXPECT_NE(armed, "Weapon: none");

  first->SetActive(false);  // a hidden rig is no player in hands
  e.Frame(kStep);
  EXPECT_EQ(line.text, "Weapon: none");
  e.Destroy(*first);
  e.Frame(kStep);
  buildRig();
  e.Frame(kStep);
  e.Frame(kStep);
  EXPECT_EQ(line.text, armed);
}

}  // namespace
