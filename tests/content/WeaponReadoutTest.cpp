// The heads-up weapon line keeps the player it found and finds the next one when that one goes,
// and is built only when what it says changes.

#include <gtest/gtest.h>

#include "content/WeaponReadout.h"
#include "platform/engine/Engine.h"
#include "platform/fps/Player.h"
#include "platform/fps/Rigs.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"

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

TEST(WeaponReadout, IsBuiltOnlyWhenTheRifleOrItsRoundsChange) {
  engine::Engine e;
  e.log().KeepLines(false);
  engine::GameObject& hud = e.CreateObject("Hud");
  auto& line = hud.AddComponent<engine::Text>();
  hud.AddComponent<content::WeaponReadout>().text = engine::Ref<engine::Text>(line);
  engine::GameObject& root = e.CreateObject("Player");
  fps::BuildPlayerRig(root);
  e.Frame(kStep);
  e.Frame(kStep);
  fps::Weapon* weapon = root.GetComponent<fps::Player>()->weapons->CurrentWeapon();
  ASSERT_NE(weapon, nullptr);
  const std::string said = line.text;
  ASSERT_GT(said.size(), 15u);  // past the string's own small buffer, so a rebuilt line moves
  const char* built = line.text.data();
  for (int frame = 0; frame < 120; ++frame) {
    e.Frame(kStep);
    ASSERT_EQ(line.text.data(), built) << "rebuilt on frame " << frame;
  }
  EXPECT_EQ(line.text, said);

  weapon->ammo -= 1;  // a round fired
  e.Frame(kStep);
  EXPECT_NE(line.text, said);
  EXPECT_NE(line.text.find(" " + std::to_string(weapon->ammo) + "/"), std::string::npos) << line.text;
  weapon->displayName = "Renamed";
  e.Frame(kStep);
  EXPECT_EQ(line.text.rfind("Weapon: Renamed ", 0), 0u) << line.text;
}

}  // namespace
