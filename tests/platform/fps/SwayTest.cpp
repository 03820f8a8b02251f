// The aim drifts, more walking and less crouched; a held breath stills it for a while and
// costs a worse drift after; the round leaves along the drifted aim. The wind's gusts come and
// go within their strength, the same on every run of a seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "FpsFixture.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Sway.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"
#include "platform/fps/Wind.h"

namespace {

using fps::Breath;
using fps_testing::Arena;

class Drift : public Arena {
 protected:
  fps::Player& Ready() {
    fps::Player& player = SpawnPlayer();
    engine.Frame(fps_testing::kStep);
    player.weapons->CurrentWeapon()->swayMils = 2.0f;
    Run(2.0f);  // settled
    return player;
  }
  // The widest the aim strays over a few seconds of its figure.
  float Widest(fps::Player& player, float seconds) {
    float widest = 0;
    for (int i = 0; i < static_cast<int>(seconds / fps_testing::kStep); ++i) {
      engine.Frame(fps_testing::kStep);
      widest = std::max(widest, glm::length(player.sway->OffsetMils()));
    }
    return widest;
  }
};

TEST_F(Drift, TheAimDriftsMoreWalkingAndLessCrouched) {
  fps::Player& player = Ready();
  const float standing = Widest(player, 5.0f);
  EXPECT_GT(standing, 1.0f);
  EXPECT_LT(standing, 2.6f);
  player.movement->SetCrouched(true);
  Run(2.0f);
  EXPECT_LT(Widest(player, 5.0f), 0.75f * standing);
  player.movement->SetCrouched(false);
  float walking = 0;
  for (int i = 0; i < 5 * 64; ++i) {
    player.movement->Move(1.0f, 0.0f);
    engine.Frame(fps_testing::kStep);
    if (i > 64) walking = std::max(walking, glm::length(player.sway->OffsetMils()));
  }
  EXPECT_GT(walking, 2.0f * standing);
}

TEST_F(Drift, AHeldBreathStillsTheAimUntilItRunsOutThenTheDriftIsWorseForAWhile) {
  fps::Player& player = Ready();
  fps::Sway& sway = *player.sway;
  const float standing = Widest(player, 5.0f);
  sway.HoldBreath();
  EXPECT_EQ(sway.breath(), Breath::Holding);
  Run(1.0f);
  EXPECT_LT(Widest(player, 2.0f), 0.2f * standing);
  EXPECT_NEAR(sway.breathLeft(), sway.breathHoldSeconds - 3.0f, 0.05f);
  Run(sway.breathHoldSeconds - 3.0f + 0.1f);  // it ends by itself
  EXPECT_EQ(sway.breath(), Breath::Recovering);
  sway.HoldBreath();  // not again while recovering
  EXPECT_EQ(sway.breath(), Breath::Recovering);
  EXPECT_GT(Widest(player, sway.breathRecoverySeconds - 0.5f), 1.3f * standing);
  Run(0.6f);
  EXPECT_EQ(sway.breath(), Breath::Ready);

  // Let go after a quarter of a hold, it recovers in a quarter of the time.
  sway.HoldBreath();
  Run(sway.breathHoldSeconds / 4.0f);
  sway.ReleaseBreath();
  EXPECT_EQ(sway.breath(), Breath::Recovering);
  Run(sway.breathRecoverySeconds / 4.0f + 0.1f);
  EXPECT_EQ(sway.breath(), Breath::Ready);
}

TEST_F(Drift, TheRoundLeavesAlongTheDriftedAim) {
  fps::Player& player = Ready();
  fps::Weapon& weapon = *player.weapons->CurrentWeapon();
  weapon.spreadDegrees = 0.0f;
  weapon.swayMils = 8.0f;
  Run(1.0f);
  AddBox({0.0f, -20.0f, 100.0f}, {80.0f, 40.0f, 0.05f});
  engine.Frame(fps_testing::kStep);
  const glm::vec2 drift = player.sway->OffsetMils();
  ASSERT_GT(glm::length(drift), 2.0f);
  const fps::FireReport fired = weapon.Fire();
  const std::optional<fps::RoundLanding> landing = Landing(player, fired.round);
  ASSERT_TRUE(landing);
  // Right of a player looking north is +x; at 100 m a mil is 10 cm.
  EXPECT_NEAR(landing->point.x, drift.x * 0.1f, 0.02f);
  EXPECT_NEAR(landing->point.y - 1.6f, drift.y * 0.1f, 0.03f);  // the zero crosses at 100 m
  EXPECT_NEAR(landing->rightOfAim, 0.0f, 0.01f) << "against the crosshair the player saw";
}

TEST(Gusts, ComeAndGoWithinTheirStrengthAndASeedGivesTheSameGusts) {
  auto gusts = [](std::uint64_t seed) {
    engine::EngineServices services;
    services.seed = seed;
    engine::Engine world(std::move(services));
    auto& wind = world.CreateObject("wind").AddComponent<fps::Wind>();
    wind.speed = 4.0f;
    wind.fromBearingDegrees = 90.0f;
    wind.gustSpeed = 3.0f;
    wind.gustVeerDegrees = 20.0f;
    std::vector<float> speeds;
    for (int i = 0; i < 60 * 64; ++i) {
      world.Frame(fps_testing::kStep);
      speeds.push_back(wind.SpeedNow());
      EXPECT_GE(wind.SpeedNow(), 4.0f);
      EXPECT_LE(wind.SpeedNow(), 7.0f + 1e-4f);
      EXPECT_LE(std::abs(wind.FromNow() - 90.0f), 20.0f + 1e-3f);
    }
    return speeds;
  };
  const std::vector<float> first = gusts(7);
  EXPECT_EQ(first, gusts(7));
  EXPECT_GT(*std::max_element(first.begin(), first.end()), 5.0f) << "a minute holds some gust";
  EXPECT_LT(*std::min_element(first.begin(), first.end()), 4.01f) << "and calm between";
}

}  // namespace
