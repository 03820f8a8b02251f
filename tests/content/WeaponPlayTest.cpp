// Each authored weapon, fired from the real player rig, plays as its data says: the damage of
// a round, the time between rounds, the rounds in a magazine, the reload and the reach.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "support/CaseNames.h"

#include "content/GameContent.h"
#include "content/InstallGame.h"
#include "content/WeaponData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Ballistics.h"
#include "platform/fps/BodyPartDamageReceiver.h"
#include "platform/fps/BreakableProp.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/Squad.h"
#include "platform/fps/MissionInput.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/RoundsInFlight.h"
#include "platform/fps/Sway.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"

namespace content {
namespace {

constexpr float kStep = 1.0f / 64.0f;

class WeaponPlay : public testing::TestWithParam<int> {
 protected:
  WeaponPlay() : data_(LoadWeapons(std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data" / "weapons.json")) {
    InstallGame(engine_, Options{});
    engine_.CreateObject("mission").AddComponent<fps::MissionState>().phase = [] { return fps::MissionPhase::Playing; };
  }

  // A wall wide enough that no stray round misses it, `metres` ahead of the eye.
  fps::BreakableProp& Wall(float metres) {
    engine::GameObject& wall = engine_.CreateObject("wall");
    wall.transform().SetPosition({0.0f, 1.6f, metres});
    wall.AddComponent<engine::BoxCollider>().size = {40.0f, 40.0f, 0.2f};
    auto& prop = wall.AddComponent<fps::BreakableProp>();
    prop.hitPoints = 100000.0f;  // far more than any magazine takes, and exact in a float
    return prop;
  }

  fps::Player& Armed(int weaponIndex) {
    engine_.store().SetInt("CurrentlySelectedGun", weaponIndex);
    engine::GameObject& rig = engine_.Instantiate(*engine_.templates().Find(kPlayerTemplate), glm::vec3(0.0f),
                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine_.Frame(kStep);
    return *rig.GetComponent<fps::Player>();
  }

  engine::Engine engine_;
  WeaponsData data_;
};

TEST_P(WeaponPlay, FiresAsItsDataSays) {
  const int index = GetParam();
  const WeaponData& authored = data_.weapons[static_cast<size_t>(index)];
  fps::BreakableProp& wall = Wall(authored.play.range - 2.0f);
  fps::Player& player = Armed(index);
  fps::PlayerInput& input = *player.input;
  ASSERT_EQ(input.WeaponIndex(), index);
  EXPECT_EQ(player.weapons->CurrentWeapon()->displayName, authored.name);
  EXPECT_EQ(input.Ammo(), authored.play.magazine);
  EXPECT_EQ(input.Reserve(), authored.reserve);

  // Hold the trigger down until the magazine is empty, noting when each round left and what
  // each did when it landed.
  std::vector<double> shots;
  auto landings = std::make_shared<std::vector<fps::RoundLanding>>();
  player.rounds->onLanded.AddListener([landings](const fps::RoundLanding& landing) { landings->push_back(landing); });
  const float hitPoints = wall.hitPoints;
  for (int frame = 0; frame < 64 * 60 && static_cast<int>(shots.size()) < authored.play.magazine; ++frame) {
    if (input.Fire().fired()) shots.push_back(engine_.time().time);
    engine_.Frame(kStep);
  }
  ASSERT_EQ(static_cast<int>(shots.size()), authored.play.magazine);
  for (size_t i = 1; i < shots.size(); ++i)
    EXPECT_NEAR(shots[i] - shots[i - 1], authored.play.fireInterval, kStep)
        << "between rounds " << i << " and " << i + 1;

  // Empty, it reloads by itself, and fires again once the reload time is over.
  EXPECT_EQ(input.Ammo(), 0);
  EXPECT_TRUE(input.Reloading());
  EXPECT_FALSE(input.Fire().fired());
  const double emptied = engine_.time().time;
  while (input.Reloading() && engine_.time().time < emptied + 60.0) engine_.Frame(kStep);
  EXPECT_NEAR(engine_.time().time - emptied, authored.reloadTime, 2 * kStep + authored.play.fireInterval);
  const int refill = std::min(authored.play.magazine, authored.reserve);
  EXPECT_EQ(input.Ammo(), refill);
  EXPECT_EQ(input.Reserve(), authored.reserve - refill);

  for (int frame = 0; frame < 64 * 5 && static_cast<int>(landings->size()) < authored.play.magazine; ++frame)
    engine_.Frame(kStep);
  ASSERT_EQ(static_cast<int>(landings->size()), authored.play.magazine);
  for (const fps::RoundLanding& landing : *landings)
    EXPECT_TRUE(landing.struck) << "round " << landing.round << " at " << authored.play.range - 2.0f << " m";
  EXPECT_FLOAT_EQ(hitPoints - wall.hitPoints, authored.play.damage * static_cast<float>(authored.play.magazine));

  // Past its range a round reaches nothing.
  wall.transform().SetPosition({0.0f, 1.6f, authored.play.range + 2.0f});
  engine_.physics().Moved(*wall.GetComponent<engine::Collider>());
  for (float t = 0; t < authored.play.fireInterval + kStep; t += kStep) engine_.Frame(kStep);
  landings->clear();
  ASSERT_TRUE(input.Fire().fired());
  for (int frame = 0; frame < 64 * 5 && landings->empty(); ++frame) engine_.Frame(kStep);
  ASSERT_EQ(landings->size(), 1u);
  EXPECT_FALSE(landings->front().struck);
}

// A guard 150 m away, its head in the crosshair held over for the range: one round from a
// sniper rifle kills.
TEST_P(WeaponPlay, OneAimedHeadshotFromASniperRifleKillsAGuard) {
  const int index = GetParam();
  const WeaponData& authored = data_.weapons[static_cast<size_t>(index)];
  if (!authored.sniperRifle) GTEST_SKIP() << authored.name << " is no sniper rifle";
  // The farthest sniping distance: a stray round still lands within the head.
  engine::GameObject& guard = engine_.Instantiate(*engine_.templates().Find(kEnemyTemplate), {30.0f, 0.0f, 147.0f},
                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  auto& character = *guard.GetComponent<fps::CharacterDamageReceiver>();
  character.SetEnabled(true);
  fps::Player& player = Armed(index);
  const fps::BodyPartDamageReceiver* head = nullptr;
  for (auto* part : guard.GetComponentsInChildren<fps::BodyPartDamageReceiver>())
    if (part->isHead) head = part;
  ASSERT_NE(head, nullptr) << "the guard has no head collider";
  // Breath held, and held over by the scope's table for the range, as a player reads the reticle.
  player.sway->HoldBreath();
  for (int frame = 0; frame < 64; ++frame) engine_.Frame(kStep);
  glm::vec3 to = head->transform().position() - player.view->transform().position();
  const fps::Weapon& weapon = *player.weapons->CurrentWeapon();
  to.y += fps::HoldoverTable(weapon.Profile(), glm::length(to), glm::length(to)).back().drop;
  player.input->SetAim(glm::degrees(std::atan2(to.x, to.z)),
                       glm::degrees(std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z))));
  auto landed = std::make_shared<std::optional<fps::RoundLanding>>();
  player.rounds->onLanded.AddListener([landed](const fps::RoundLanding& landing) { *landed = landing; });
  ASSERT_TRUE(player.input->Fire().fired());
  for (int frame = 0; frame < 64 * 3 && !*landed; ++frame) engine_.Frame(kStep);
  ASSERT_TRUE(*landed);
  const fps::RoundLanding& shot = **landed;
  EXPECT_TRUE(shot.head) << authored.name << " struck " << shot.objectName;
  EXPECT_TRUE(shot.killed) << authored.name;
  EXPECT_EQ(shot.outcome, fps::ShotOutcome::Headshot);
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, WeaponPlay, testing::Range(0, 6), testing_support::CaseNumber());

// A lone guard shot through the head, and a second guard 100 m from the shooter looking the
// other way: the suppressed rifle's report never reaches him; the open rifle's brings him
// round to look, and standing in the open the shooter is seen.
class QuietShot : public WeaponPlay {};

TEST_P(QuietShot, ASuppressedHeadshotLeavesAFarGuardUnawareAndAnOpenOneAlertsHim) {
  const int index = GetParam();
  const bool suppressed = index == 3;
  ASSERT_EQ(data_.weapons[static_cast<size_t>(index)].name, suppressed ? "Whisper SD" : "Marksman 308");
  engine_.CreateObject("squad").AddComponent<fps::Squad>();
  const auto guard = [&](glm::vec3 at) -> fps::EnemyAI& {
    engine::GameObject& enemy = engine_.Instantiate(*engine_.templates().Find(kEnemyTemplate), at,
                                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // looking away
    enemy.GetComponent<fps::CharacterDamageReceiver>()->SetEnabled(true);
    enemy.GetComponent<fps::EnemyAI>()->SetEnabled(true);
    return *enemy.GetComponent<fps::EnemyAI>();
  };
  fps::EnemyAI& lone = guard({0.0f, 0.0f, 60.0f});
  fps::EnemyAI& far = guard({-60.0f, 0.0f, 80.0f});
  fps::Player& player = Armed(index);
  for (int frame = 0; frame < 64; ++frame) engine_.Frame(kStep);
  ASSERT_EQ(far.awareness(), fps::Awareness::Unaware);
  const fps::BodyPartDamageReceiver* head = nullptr;
  for (auto* part : lone.gameObject().GetComponentsInChildren<fps::BodyPartDamageReceiver>())
    if (part->isHead) head = part;
  ASSERT_NE(head, nullptr);
  player.sway->HoldBreath();
  glm::vec3 to = head->transform().position() - player.view->transform().position();
  to.y += fps::HoldoverTable(player.weapons->CurrentWeapon()->Profile(), glm::length(to), glm::length(to)).back().drop;
  player.input->SetAim(glm::degrees(std::atan2(to.x, to.z)),
                       glm::degrees(std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z))));
  auto landed = std::make_shared<std::optional<fps::RoundLanding>>();
  player.rounds->onLanded.AddListener([landed](const fps::RoundLanding& landing) { *landed = landing; });
  ASSERT_TRUE(player.input->Fire().fired());
  for (int frame = 0; frame < 64 * 2 && !*landed; ++frame) engine_.Frame(kStep);
  ASSERT_TRUE(*landed && (*landed)->killed && (*landed)->head);
  for (int frame = 0; frame < 64 * 5; ++frame) engine_.Frame(kStep);
  EXPECT_EQ(far.awareness(), suppressed ? fps::Awareness::Unaware : fps::Awareness::Alerted);
}

INSTANTIATE_TEST_SUITE_P(SuppressedAndOpen, QuietShot, testing::Values(3, 0), testing_support::CaseNumber());

}  // namespace
}  // namespace content
