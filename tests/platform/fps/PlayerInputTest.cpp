// The player's one input path: it acts only while the mission's input counts, aims by the
// stated conventions, walks no faster than walking speed and moves the zoom slider.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "support/CaseNames.h"

#include "FpsFixture.h"
#include "platform/engine/Ui.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/MissionInput.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"

namespace {

using fps::MissionPhase;

// A mission whose phase the test sets, with a zoom slider from 1 to 10 resting at 10.
class Controls : public fps_testing::Arena {
 protected:
  MissionPhase phase = MissionPhase::Playing;
  engine::Slider* zoom = nullptr;

  fps::Player& Ready() {
    engine::GameObject& controller = engine.CreateObject("controller");
    auto& state = controller.AddComponent<fps::MissionState>();
    state.phase = [this] { return phase; };
    zoom = &controller.CreateChild("zoom").AddComponent<engine::Slider>();
    zoom->minValue = 1.0f;
    zoom->maxValue = 10.0f;
    zoom->SetValue(10.0f);
    state.zoomSlider = zoom;
    fps::Player& player = SpawnPlayer();
    engine.Frame(fps_testing::kStep);
    return player;
  }
};

class EveryPhase : public Controls, public testing::WithParamInterface<MissionPhase> {};

TEST_P(EveryPhase, KeysActOnlyWhenTheMissionInputCounts) {
  fps::Player& player = Ready();
  phase = GetParam();
  const bool counts = fps::MissionInputCounts(phase);
  fps::PlayerInput& input = *player.input;
  fps::Weapon& weapon = *player.weapons->CurrentWeapon();
  weapon.ammo = 3;

  EXPECT_EQ(input.Fire().fired(), counts);
  input.Reload();
  input.SetAim(90.0f, 20.0f);
  input.Move(1.0f, 0.0f);
  input.SetCrouched(true);
  input.Zoom(3.0f);
  input.SwitchWeapon();
  engine.Frame(fps_testing::kStep);

  EXPECT_EQ(weapon.ammo != 3, counts) << "a shot or a reload";
  EXPECT_EQ(std::abs(input.YawDegrees() - 90.0f) < 0.01f, counts);
  EXPECT_EQ(player.transform().position() != glm::vec3(0.0f), counts);
  EXPECT_EQ(input.Crouched(), counts);
  EXPECT_EQ(input.Magnification() > 1.0f, counts);
  EXPECT_EQ(player.weapons->currentWeaponPosition != player.weapons->firstWeapon, counts);
}

INSTANTIATE_TEST_SUITE_P(Phases, EveryPhase,
                         testing::Values(MissionPhase::None, MissionPhase::Cutscene, MissionPhase::Objective,
                                         MissionPhase::Playing, MissionPhase::Paused, MissionPhase::Ending,
                                         MissionPhase::Completed, MissionPhase::Failed),
                         testing_support::CaseNumber());

TEST_F(Controls, ADeadPlayerNeitherFiresNorWalks) {
  fps::Player& player = Ready();
  player.vitals->ApplyDamage(1000.0f, false);
  phase = MissionPhase::Ending;  // the delay before the failed screen
  EXPECT_FALSE(player.input->Fire().fired());
  player.input->Move(1.0f, 0.0f);
  Run(0.5f);
  EXPECT_EQ(player.transform().position(), glm::vec3(0.0f));
}

TEST_F(Controls, YawTurnsClockwiseFromPlusZAndPitchLooksUpWithinTheLimits) {
  fps::Player& player = Ready();
  fps::PlayerInput& input = *player.input;
  struct Aim {
    float yaw, pitch;
    glm::vec3 looks;  // the eye's forward axis
  };
  const float s = std::sqrt(0.5f);
  for (const Aim& aim : {Aim{0, 0, {0, 0, 1}}, Aim{90, 0, {1, 0, 0}}, Aim{-90, 0, {-1, 0, 0}}, Aim{180, 45, {0, s, -s}},
                         Aim{0, -45, {0, -s, s}}}) {
    input.SetAim(aim.yaw, aim.pitch);
    const glm::vec3 forward = player.view->transform().forward();
    EXPECT_NEAR(glm::distance(forward, aim.looks), 0.0f, 1e-4f) << aim.yaw << " " << aim.pitch;
    EXPECT_NEAR(input.PitchDegrees(), aim.pitch, 1e-2f);
  }
  input.SetAim(30.0f, 200.0f);
  EXPECT_NEAR(input.PitchDegrees(), input.maxPitchDegrees, 1e-2f);
  input.Look(0.0f, -500.0f);
  EXPECT_NEAR(input.PitchDegrees(), input.minPitchDegrees, 1e-2f);
  EXPECT_NEAR(input.YawDegrees(), 30.0f, 1e-2f);
}

TEST_F(Controls, AnAimedShotStrikesWhatTheAimPointsAt) {
  fps::Player& player = Ready();
  engine::GameObject& enemy = SpawnEnemy(glm::vec3(-30.0f, 0.0f, 30.0f));
  enemy.GetComponent<fps::CharacterDamageReceiver>()->SetEnabled(true);
  engine.Frame(fps_testing::kStep);
  // The enemy's collider sits at its feet: 1.6 m below the eye, 42.4 m away, to the left.
  player.input->SetAim(-45.0f, glm::degrees(std::atan2(-1.6f, 30.0f * std::sqrt(2.0f))));
  const fps::FireReport fired = player.input->Fire();
  ASSERT_TRUE(fired.fired());
  const std::optional<fps::RoundLanding> shot = Landing(player, fired.round);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->hitObject.get(), &enemy);
  EXPECT_EQ(shot->outcome, fps::ShotOutcome::Wounded);
  EXPECT_NEAR(shot->distance, std::sqrt(1800.0f + 1.6f * 1.6f) - 0.5f, 0.05f);
}

TEST_F(Controls, WalkingIntentLastsAFrameAndNeverOutrunsWalkingSpeed) {
  fps::Player& player = Ready();
  fps::PlayerInput& input = *player.input;
  const float speed = player.movement->walkSpeed;
  input.Move(1.0f, 0.0f);
  Run(0.5f);  // one frame of intent, then nothing
  EXPECT_NEAR(player.transform().position().z, speed * fps_testing::kStep, 1e-4f);

  const glm::vec3 start = player.transform().position();
  for (int i = 0; i < 64; ++i) {
    input.Move(5.0f, 5.0f);  // asks for far more than walking speed
    engine.Frame(fps_testing::kStep);
  }
  EXPECT_LE(glm::distance(player.transform().position(), start), speed + 1e-3f);
  EXPECT_GT(glm::distance(player.transform().position(), start), speed * 0.99f);

  input.SetAim(90.0f, 0.0f);
  const glm::vec3 turned = player.transform().position();
  input.Move(1.0f, 0.0f);
  engine.Frame(fps_testing::kStep);
  EXPECT_GT(player.transform().position().x, turned.x);  // forward follows the yaw
}

// The weapon in hand's scope maps the slider: x1 at its maximum, its power at the minimum, and
// every step of the zoom the same factor.
TEST_F(Controls, ZoomStepsTheScopeByOneFactorUpToItsPower) {
  fps::Player& player = Ready();
  fps::PlayerInput& input = *player.input;
  player.weapons->CurrentWeapon()->scopePower = 8.0f;
  EXPECT_FLOAT_EQ(input.Magnification(), 1.0f);
  input.Zoom(2.0f);
  EXPECT_NEAR(input.Magnification(), 1.25f * 1.25f, 1e-4f);
  input.Zoom(-1.0f);
  EXPECT_NEAR(input.Magnification(), 1.25f, 1e-4f);
  input.Zoom(100.0f);  // held at the slider's minimum: the scope's power
  EXPECT_FLOAT_EQ(zoom->value(), zoom->minValue);
  EXPECT_NEAR(input.Magnification(), 8.0f, 1e-3f);
  input.Zoom(-100.0f);
  EXPECT_FLOAT_EQ(input.Magnification(), 1.0f);
}

}  // namespace
