// Shots leave along the player's view and hurt the first shootable thing they meet.

#include <gtest/gtest.h>

#include "FpsFixture.h"
#include "platform/engine/Physics.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Hud.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"

namespace {

using fps_testing::Arena;

class Shooting : public Arena {
 protected:
  // A player at the origin looking down +Z, weapon 0 in hand.
  fps::Weapon& ArmedPlayer() {
    fps::Player& player = SpawnPlayer();
    engine::GameObject& marker = engine.CreateObject("hit marker");
    player.hud->hitmarkerUiObj = marker;
    engine.Frame(fps_testing::kStep);
    player_ = &player;
    return *player.weapons->CurrentWeapon();
  }
  fps::Player* player_ = nullptr;
};

TEST_F(Shooting, AShotThroughATriggerHurtsTheEnemyBehindIt) {
  fps::Weapon& weapon = ArmedPlayer();
  engine::GameObject& enemy = SpawnEnemy(glm::vec3(0.0f, 1.6f, 20.0f));
  auto& receiver = *enemy.GetComponent<fps::CharacterDamageReceiver>();
  receiver.SetEnabled(true);
  engine::GameObject& sensor = engine.CreateObject("sensor");
  sensor.transform().SetPosition(glm::vec3(0.0f, 1.6f, 10.0f));
  auto& sphere = sensor.AddComponent<engine::SphereCollider>();
  sphere.radius = 2.0f;
  sphere.isTrigger = true;
  engine.Frame(fps_testing::kStep);

  fps::ShotResult shot = weapon.Fire();
  EXPECT_TRUE(shot.fired);
  EXPECT_TRUE(shot.damaged);
  EXPECT_EQ(shot.hitObject.get(), &enemy);
  EXPECT_FLOAT_EQ(receiver.hitPoints, 100.0f - weapon.damage);
  EXPECT_TRUE(player_->hud->hitmarkerUiObj->activeSelf());
}

// A mine's body sits inside its own detection sphere: the shot must strike the body.
TEST_F(Shooting, ASolidBodyInsideATriggerVolumeIsHit) {
  fps::Weapon& weapon = ArmedPlayer();
  engine::GameObject& enemy = SpawnEnemy(glm::vec3(0.0f, 1.6f, 30.0f));
  auto& receiver = *enemy.GetComponent<fps::CharacterDamageReceiver>();
  receiver.SetEnabled(true);
  engine::GameObject& sensor = enemy.CreateChild("sensor");
  auto& sphere = sensor.AddComponent<engine::SphereCollider>();
  sphere.radius = 3.0f;
  sphere.isTrigger = true;
  engine.Frame(fps_testing::kStep);

  const fps::ShotReport shot = weapon.Fire();
  EXPECT_EQ(shot.hitObject.get(), &enemy);
  EXPECT_NEAR(shot.distance, 29.5f, 0.01f);
  EXPECT_FLOAT_EQ(receiver.hitPoints, 100.0f - weapon.damage);
}

TEST_F(Shooting, AShotThatMissesHurtsNothingAndTheNextWaitsForTheInterval) {
  fps::Weapon& weapon = ArmedPlayer();
  engine::GameObject& enemy = SpawnEnemy(glm::vec3(5.0f, 1.6f, 20.0f));  // off the line of sight
  enemy.GetComponent<fps::CharacterDamageReceiver>()->SetEnabled(true);
  engine.Frame(fps_testing::kStep);

  const int rounds = weapon.ammo;
  EXPECT_FALSE(weapon.Fire().hit);
  EXPECT_FALSE(weapon.Fire().fired);  // too soon
  Run(weapon.fireInterval);
  EXPECT_TRUE(weapon.Fire().fired);
  EXPECT_EQ(weapon.ammo, rounds - 2);
  EXPECT_FLOAT_EQ(enemy.GetComponent<fps::CharacterDamageReceiver>()->hitPoints, 100.0f);
}

}  // namespace
