// Rounds leave along the player's view, fly at the frame step under gravity, drag and wind,
// and hurt the first shootable thing they meet when they get there.

#include <gtest/gtest.h>

#include <cmath>

#include "FpsFixture.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Ballistics.h"
#include "platform/fps/BreakableProp.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Hud.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"
#include "platform/fps/Wind.h"

namespace {

using fps_testing::Arena;

class Shooting : public Arena {
 protected:
  // A player at the origin looking down +Z, weapon 0 in hand, every round true to the aim.
  fps::Weapon& ArmedPlayer() {
    fps::Player& player = SpawnPlayer();
    engine::GameObject& marker = engine.CreateObject("hit marker");
    player.hud->hitmarkerUiObj = marker;
    engine.Frame(fps_testing::kStep);
    player_ = &player;
    fps::Weapon& weapon = *player.weapons->CurrentWeapon();
    weapon.spreadDegrees = 0.0f;
    weapon.swayMils = 0.0f;  // a rock-steady rest
    weapon.fireInterval = 0.0f;
    weapon.range = 1000.0f;
    weapon.magazineSize = weapon.ammo = 20;
    Run(2.0f);  // the drift settles to none
    return weapon;
  }

  // A wide wall square across the line of fire, `metres` down range, its middle at eye height.
  engine::GameObject& Wall(float metres) {
    engine::GameObject& wall = AddBox({0.0f, 1.6f - 20.0f, metres}, {80.0f, 40.0f, 0.05f});
    engine.Frame(fps_testing::kStep);
    return wall;
  }

  // Fires and waits for the landing.
  fps::RoundLanding Shot(fps::Weapon& weapon, float step = fps_testing::kStep) {
    const fps::FireReport fired = weapon.Fire();
    EXPECT_TRUE(fired.fired());
    const std::optional<fps::RoundLanding> landing = Landing(*player_, fired.round, 8.0f, step);
    EXPECT_TRUE(landing) << "the round never landed";
    return landing.value_or(fps::RoundLanding{});
  }

  fps::Player* player_ = nullptr;
};

TEST_F(Shooting, ARoundThroughATriggerHurtsTheEnemyBehindItWhenItGetsThere) {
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

  const fps::FireReport fired = weapon.Fire();
  ASSERT_TRUE(fired.fired());
  EXPECT_FLOAT_EQ(receiver.hitPoints, 100.0f) << "nothing is struck before the round flies";
  EXPECT_FALSE(player_->hud->hitmarkerUiObj->activeSelf()) << "the hit marker waits for the round";
  const std::optional<fps::RoundLanding> shot = Landing(*player_, fired.round);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(shot->damaged);
  EXPECT_EQ(shot->outcome, fps::ShotOutcome::Wounded);
  EXPECT_EQ(shot->hitObject.get(), &enemy);
  EXPECT_FLOAT_EQ(receiver.hitPoints, 100.0f - weapon.damage);
  EXPECT_TRUE(player_->hud->hitmarkerUiObj->activeSelf());

  // The next round kills him, and the player's tally has the kill at its distance.
  receiver.hitPoints = 1.0f;
  const fps::FireReport second = weapon.Fire();
  ASSERT_TRUE(second.fired());
  const std::optional<fps::RoundLanding> kill = Landing(*player_, second.round);
  ASSERT_TRUE(kill);
  EXPECT_EQ(kill->outcome, fps::ShotOutcome::Kill);
  EXPECT_EQ(player_->shots.kills, 1);
  EXPECT_NEAR(player_->shots.longestKill, kill->distance, 1e-3f);
  EXPECT_GT(player_->shots.longestKill, 19.0f);
}

// A mine's body sits inside its own detection sphere: the round must strike the body.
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

  const fps::RoundLanding shot = Shot(weapon);
  EXPECT_EQ(shot.hitObject.get(), &enemy);
  EXPECT_NEAR(shot.distance, 29.5f, 0.01f);
  EXPECT_FLOAT_EQ(receiver.hitPoints, 100.0f - weapon.damage);
}

TEST_F(Shooting, ARoundThatMissesHurtsNothingAndTheNextWaitsForTheInterval) {
  fps::Weapon& weapon = ArmedPlayer();
  weapon.fireInterval = 0.5f;
  weapon.range = 100.0f;
  engine::GameObject& enemy = SpawnEnemy(glm::vec3(5.0f, 1.6f, 20.0f));  // off the line of sight
  enemy.GetComponent<fps::CharacterDamageReceiver>()->SetEnabled(true);
  engine.Frame(fps_testing::kStep);

  const int rounds = weapon.ammo;
  const fps::FireReport first = weapon.Fire();
  EXPECT_EQ(weapon.Fire().outcome, fps::TriggerOutcome::NotReady);  // too soon
  const std::optional<fps::RoundLanding> missed = Landing(*player_, first.round);
  ASSERT_TRUE(missed);
  EXPECT_FALSE(missed->struck);
  EXPECT_EQ(missed->outcome, fps::ShotOutcome::Miss);
  EXPECT_NEAR(missed->distance, weapon.range, 0.01f) << "a round that meets nothing is spent at its range";
  Run(weapon.fireInterval);
  EXPECT_TRUE(weapon.Fire().fired());
  EXPECT_EQ(weapon.ammo, rounds - 2);
  EXPECT_FLOAT_EQ(enemy.GetComponent<fps::CharacterDamageReceiver>()->hitPoints, 100.0f);
}

// A zeroed scope: on a calm day a level round lands on the crosshair at the zero, above it
// nearer, and below it beyond, by what the holdover table says.
TEST_F(Shooting, ARoundCrossesTheCrosshairAtItsZeroAndDropsBeyondItAsTheTableSays) {
  fps::Weapon& weapon = ArmedPlayer();
  struct Case {
    float velocity, drag, zero;
  };
  for (const Case c : {Case{820, 0.00085f, 100}, Case{320, 0.0011f, 50}, Case{900, 0.00035f, 200}}) {
    SCOPED_TRACE(testing::Message() << c.velocity << " m/s, zeroed at " << c.zero << " m");
    weapon.muzzleVelocity = c.velocity;
    weapon.drag = c.drag;
    weapon.zeroRange = c.zero;
    const auto table = fps::HoldoverTable(weapon.Profile(), 300.0f);
    for (const float metres : {c.zero, 300.0f}) {
      engine::GameObject& wall = Wall(metres);
      const fps::RoundLanding shot = Shot(weapon);
      engine.Destroy(wall);
      EXPECT_NEAR(shot.rightOfAim, 0.0f, 1e-3f);
      if (metres == c.zero) {
        EXPECT_NEAR(shot.aboveAim, 0.0f, 0.01f);
        continue;
      }
      EXPECT_LT(shot.aboveAim, -0.1f) << "a round past its zero lands low";
      EXPECT_NEAR(-shot.aboveAim, table.back().drop, 0.02f);
      EXPECT_NEAR(shot.flightSeconds, table.back().time, 0.002f);
    }
  }
}

// A miss is told where the player can use it: against the crosshair at the range of what it
// was on, not 300 m on where the round came down.
TEST_F(Shooting, AMissIsToldAtTheRangeOfWhatTheCrosshairWasOn) {
  fps::Weapon& weapon = ArmedPlayer();
  weapon.zeroRange = 300.0f;  // at 100 m the round still climbs over the line of sight
  const auto table = fps::HoldoverTable(weapon.Profile(), 400.0f, 100.0f);
  ASSERT_LT(table[0].drop, -0.05f) << "the round passes 100 m above the crosshair";
  // A rail at 100 m that the crosshair just touches and the round flies over.
  engine::GameObject& rail = AddBox({0.0f, 1.5f, 100.0f}, {2.0f, 0.11f, 0.05f});
  engine::GameObject& wall = Wall(400.0f);
  const fps::RoundLanding shot = Shot(weapon);
  EXPECT_EQ(shot.hitObject.get(), &wall) << "the round flew over the rail";
  EXPECT_GT(shot.distance, 399.0f);
  EXPECT_NEAR(shot.aboveAim, -table[0].drop, 0.02f) << "told at the rail's 100 m";
  EXPECT_NEAR(shot.rightOfAim, 0.0f, 1e-3f);

  // With the rail gone the crosshair is on the wall, and the miss is told where it struck.
  engine.Destroy(rail);
  engine.Frame(fps_testing::kStep);
  const fps::RoundLanding onWall = Shot(weapon);
  EXPECT_EQ(onWall.hitObject.get(), &wall);
  EXPECT_NEAR(onWall.aboveAim, -table[3].drop, 0.03f);
}

// Without air, the flight is the textbook parabola: the integrator adds nothing of its own.
TEST(Ballistics, WithoutDragARoundFallsAsInAVacuum) {
  const fps::BallisticProfile vacuum{400.0f, 0.0f, 100.0f};
  const float theta = 0.5f * std::asin(fps::kGravity * 100.0f / (400.0f * 400.0f));
  EXPECT_NEAR(fps::ZeroElevation(vacuum), theta, 1e-6f);
  const auto table = fps::HoldoverTable(vacuum, 300.0f);
  ASSERT_EQ(table.size(), 6u);
  for (const fps::TableRow& row : table) {
    const float x = row.range, vx = 400.0f * std::cos(theta);
    const float height = x * std::tan(theta) - fps::kGravity * x * x / (2.0f * vx * vx);
    EXPECT_NEAR(row.drop, -height, 2e-3f) << row.range << " m";
    EXPECT_NEAR(row.time, x / vx, 1e-4f) << row.range << " m";
    EXPECT_NEAR(row.driftPerWind, 0.0f, 1e-4f) << "no air, no drift";
  }
}

// A wind from the west pushes a round fired north to the right, and the longer it flies the
// farther: the table's drift per 1 m/s, times the wind.
TEST_F(Shooting, ACrosswindDriftsTheRoundMoreTheLongerItFlies) {
  fps::Weapon& weapon = ArmedPlayer();
  auto& wind = engine.CreateObject("wind").AddComponent<fps::Wind>();
  wind.speed = 6.0f;
  wind.fromBearingDegrees = 270.0f;
  const auto table = fps::HoldoverTable(weapon.Profile(), 400.0f, 100.0f);
  float nearDrift = 0;
  for (const float metres : {100.0f, 400.0f}) {
    engine::GameObject& wall = Wall(metres);
    const fps::RoundLanding shot = Shot(weapon);
    engine.Destroy(wall);
    const float expected = table[static_cast<size_t>(metres / 100.0f) - 1].driftPerWind * wind.speed;
    EXPECT_GT(shot.rightOfAim, 0.0f) << metres << " m";
    EXPECT_NEAR(shot.rightOfAim, expected, 0.05f * expected + 0.005f) << metres << " m";
    if (metres == 100.0f) nearDrift = shot.rightOfAim;
  }
  EXPECT_GT(table.back().driftPerWind * wind.speed, 8.0f * nearDrift) << "drift grows faster than the range";
}

// At 900 m/s a round goes 15 m in a 1/60 s frame and 30 m in a 1/30 s one: each frame's whole
// segment is tested, so it meets a head-sized target 420 m away at either step, at the same
// point and the same moment.
TEST_F(Shooting, NoRoundPassesThroughAHeadBetweenFramesAtEitherFrameStep) {
  fps::Weapon& weapon = ArmedPlayer();
  weapon.muzzleVelocity = 900.0f;
  const float metres = 420.0f;
  fps::TableRow row = fps::HoldoverTable(weapon.Profile(), metres, metres).back();
  engine::GameObject& head = engine.CreateObject("Head");
  head.transform().SetPosition({0.0f, 1.6f - row.drop, metres});
  head.AddComponent<engine::SphereCollider>().radius = 0.1f;
  head.AddComponent<fps::BreakableProp>().hitPoints = 1e6f;
  Run(0.25f);

  std::vector<fps::RoundLanding> landings;
  for (const float step : {1.0f / 60.0f, 1.0f / 30.0f}) {
    const long long firedAt = engine.time().frameCount;
    landings.push_back(Shot(weapon, step));
    const fps::RoundLanding& shot = landings.back();
    EXPECT_EQ(shot.hitObject.get(), &head) << "at a step of " << step << " s";
    EXPECT_EQ(engine.time().frameCount - firedAt, static_cast<long long>(std::ceil(shot.flightSeconds / step)))
        << "it lands in the frame it gets there";
    // Over the frames it flew it kept its whole path and whose round it is.
    EXPECT_EQ(shot.path.size(), static_cast<size_t>(std::ceil(shot.flightSeconds / step)) + 1);
    EXPECT_TRUE(shot.damaged);
  }
  EXPECT_EQ(player_->shots.hits, 2) << "the player's tally heard of both hits";
  ASSERT_EQ(landings.size(), 2u);
  EXPECT_NEAR(glm::distance(landings[0].point, landings[1].point), 0.0f, 0.01f);
  EXPECT_NEAR(landings[0].flightSeconds, landings[1].flightSeconds, 1e-3f);
}

}  // namespace
