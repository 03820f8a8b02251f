// Aimed play in the script protocol, on the authored game: the commands act through the
// player's own controls, within the rig's limits, and only while mission keys count.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "GameProbes.h"
#include "WidgetQuery.h"
#include "script/HeadlessRunner.h"
#include "content/GameContent.h"
#include "content/InstallGame.h"
#include "mission/EnemyManager.h"
#include "mission/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/fps/BodyPartDamageReceiver.h"
#include "platform/fps/Layers.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"
#include "profile/PlayerRecordsManager.h"

namespace app {
namespace {

using Fields = std::map<std::string, std::string>;

class AimedMission : public testing::Test {
 protected:
  engine::Engine e;
  GameMissionProbe probe{e};
  std::ostringstream out, errors;
  HeadlessRunner runner{e, nullptr, &probe, out, errors};
  std::shared_ptr<const content::GameContent> content;

  AimedMission() { content = content::InstallGame(e, content::Options{}); }

  // Straight into a story mission, past its briefing, as Play leaves it.
  void Enter(int story, int mission, const std::shared_ptr<const content::GameContent>& seen = nullptr) {
    probe.SetContent(seen ? seen : content);
    PlayerRecordsManager::SetSMap(story);
    PlayerRecordsManager::SetGameMode(0);
    if (story == 1)
      PlayerRecordsManager::SetCurrentLevelOfStoryOne(mission);
    else
      PlayerRecordsManager::SetCurrentLevelOfStoryTwo(mission);
    e.LoadScene(story == 1 ? "StoryOne_Levels" : "StoryTwo_Levels");
    ASSERT_EQ(Run("frames 3\n"), 0);
    GameStateManager::instance->OkButton();
    ASSERT_EQ(Run("frames 2\n"), 0) << errors.str();
    ASSERT_EQ(Status()["state"], "playing");
  }

  int Run(const std::string& script) {
    out.str("");
    errors.str("");
    std::istringstream in(script);
    return runner.Run(in);
  }

  Fields Status() {
    Run("status\n");
    Fields fields;
    std::istringstream words(out.str().substr(out.str().find("status:") + 7));
    std::string word;
    while (words >> word)
      if (const auto eq = word.find('='); eq != std::string::npos) fields[word.substr(0, eq)] = word.substr(eq + 1);
    return fields;
  }

  fps::Player& Rig() { return *e.FindFirstActive<fps::Player>(); }
  glm::vec3 Feet() { return Rig().transform().position(); }
  glm::vec3 Eye() { return Rig().view->transform().position(); }
  glm::vec3 Look() { return Rig().view->transform().forward(); }
};

// Story one's second mission has three guards: the middle one falls, the others keep their numbers.
TEST_F(AimedMission, GuardsKeepTheirNumbersAsOthersFallAndAimAtGuardUsesThem) {
  Enter(1, 2);
  ASSERT_EQ(Run("guards\n"), 0) << errors.str();
  const std::string before = out.str();
  for (const char* number : {"guard 1: ", "guard 2: ", "guard 3: "})
    EXPECT_NE(before.find(number), std::string::npos) << before;
  EXPECT_NE(before.find("guard 1: state=unaware range="), std::string::npos) << before;
  EXPECT_NE(before.find(" cover=no wounded=no\n"), std::string::npos) << before;

  ASSERT_EQ(Run("kill 2\nguards\n"), 0) << errors.str();
  const std::string after = out.str();
  EXPECT_EQ(after.find("guard 2: "), std::string::npos) << after;
  EXPECT_NE(after.find("guard 3: "), std::string::npos) << after << "guard 3 keeps his number";

  // Guard 3 is the second remaining enemy: both forms aim at him.
  const auto enemies = EnemyManager::instance->activeEnemies;
  ASSERT_EQ(Run("aim at guard 3 head\n"), 0) << errors.str();
  const Fields byNumber = Status();
  ASSERT_EQ(Run("aim at enemy 2 head\n"), 0) << errors.str();
  const Fields byPlace = Status();
  EXPECT_EQ(byNumber.at("yaw"), byPlace.at("yaw"));
  EXPECT_EQ(byNumber.at("pitch"), byPlace.at("pitch"));

  // Each guard's line matches where he stands: bearing clockwise from north, height above the feet.
  ASSERT_EQ(Run("guards\n"), 0);
  const std::string line = out.str().substr(out.str().find("guard 3: "));
  const int bearing = std::stoi(line.substr(line.find("bearing=") + 8));
  const float yaw = std::stof(byNumber.at("yaw"));
  EXPECT_LE(std::abs(std::remainder(static_cast<float>(bearing) - yaw, 360.0f)), 1.0f) << line;

  const struct {
    const char* script;
    int code;  // 1: the line failed, 2: it is no command
    const char* error;
  } missing[] = {
      {"aim at guard 2\n", 1, "line 1: there is no guard 2 standing\n"},
      {"kill 2\n", 1, "line 1: there is no guard 2 standing (standing: 1, 3)\n"},
      {"aim at guard 0\n", 2, "line 1: the guard number must be from 1 to"},
  };
  for (const auto& c : missing) {
    EXPECT_EQ(Run(c.script), c.code) << c.script;
    EXPECT_EQ(errors.str().rfind(c.error, 0), 0u) << errors.str();
  }
}

TEST_F(AimedMission, AimTurnsTheViewWithinTheRigsLimits) {
  Enter(1, 1);
  const fps::PlayerInput& input = *Rig().GetComponent<fps::PlayerInput>();
  struct Case {
    const char* line;
    float yaw, pitch;  // what status reads back
  };
  const Case cases[] = {
      {"aim 0 0", 0, 0},
      {"aim 90 0", 90, 0},  // clockwise seen from above: +z turns to +x
      {"aim 30 -10", 30, -10},
      {"aim -200 20", 160, 20},
      {"aim 0 95", 0, input.maxPitchDegrees},
      {"aim 0 -95", 0, input.minPitchDegrees},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Run(std::string(c.line) + "\n"), 0) << c.line << ": " << errors.str();
    const Fields status = Status();
    EXPECT_NEAR(std::stof(status.at("yaw")), c.yaw, 0.01) << c.line;
    EXPECT_NEAR(std::stof(status.at("pitch")), c.pitch, 0.01) << c.line;
    const float yaw = glm::radians(c.yaw), pitch = glm::radians(c.pitch);
    const glm::vec3 wanted(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    EXPECT_NEAR(glm::length(Look() - wanted), 0.0f, 1e-3f) << c.line;
  }
}

TEST_F(AimedMission, AimAtPutsTheTargetOnTheLineOfFire) {
  Enter(1, 1);
  const auto enemies = EnemyManager::instance->activeEnemies;
  ASSERT_GE(enemies.size(), 2u);
  // The chest is the body's collider centre; the view's line must pass through it.
  const auto onLine = [&](engine::GameObject& enemy) {
    auto* body = enemy.GetComponent<engine::Collider>();
    const glm::vec3 centre = body->transform().position() + body->transform().rotation() * body->center;
    const glm::vec3 to = centre - Eye();
    return glm::length(to - Look() * glm::dot(to, Look()));
  };
  ASSERT_EQ(Run("aim at enemy 2\n"), 0) << errors.str();
  EXPECT_LT(onLine(*enemies[1]), 0.01f);
  ASSERT_EQ(Run("aim at enemy 1\n"), 0) << errors.str();
  EXPECT_LT(onLine(*enemies[0]), 0.01f);
  // The head is its own collider, above the chest.
  const fps::BodyPartDamageReceiver* head = nullptr;
  for (auto* part : enemies[0]->GetComponentsInChildren<fps::BodyPartDamageReceiver>())
    if (part->isHead) head = part;
  ASSERT_NE(head, nullptr);
  const float chestPitch = std::stof(Status().at("pitch"));
  ASSERT_EQ(Run("aim at enemy 1 head\n"), 0) << errors.str();
  EXPECT_LT(onLine(head->gameObject()), 0.01f);
  EXPECT_GT(std::stof(Status().at("pitch")), chestPitch);
  // The nearest of them from where the player stands.
  const bool firstNearer = glm::length(enemies[0]->transform().position() - Feet()) <
                           glm::length(enemies[1]->transform().position() - Feet());
  ASSERT_EQ(Run("aim at enemy 2\naim at nearest enemy\n"), 0) << errors.str();
  EXPECT_LT(onLine(*enemies[firstNearer ? 0 : 1]), 0.01f);

  const std::pair<const char*, const char*> missing[] = {
      {"aim at enemy 3\n", "line 1: there is no enemy 3 (2 remaining)\n"},
      {"aim at nearest barrel\n", "line 1: there is no barrel to aim at\n"},
      {"aim at hostage\n", "line 1: there is no hostage to aim at\n"},
  };
  for (const auto& [line, error] : missing) {
    EXPECT_EQ(Run(line), 1) << line;
    EXPECT_EQ(errors.str(), error);
  }
}

TEST_F(AimedMission, WalkHoldsTheStickAtWalkingSpeedAndBoxesStopIt) {
  Enter(1, 1);
  const fps::PlayerMovement& legs = *Rig().movement;
  ASSERT_EQ(Run("aim 90 0\n"), 0);  // facing +x: forward is +x, right is -z
  glm::vec3 from = Feet();
  ASSERT_EQ(Run("walk 1 0 1\n"), 0) << errors.str();
  EXPECT_NEAR(Feet().x - from.x, legs.walkSpeed, 0.05f);
  EXPECT_NEAR(Feet().z - from.z, 0.0f, 1e-3f);
  from = Feet();
  ASSERT_EQ(Run("walk 1 1 0.5\n"), 0);  // a diagonal stick is no faster
  EXPECT_NEAR(glm::length(Feet() - from), legs.walkSpeed * 0.5f, 0.05f);
  EXPECT_LT(Feet().z, from.z);
  from = Feet();
  ASSERT_EQ(Run("crouch on\nwalk -1 0 1\ncrouch off\n"), 0);
  EXPECT_NEAR(from.x - Feet().x, legs.walkSpeed * legs.crouchSpeedFactor, 0.05f);

  // A crate two metres ahead: the walk ends against it.
  auto& crate = e.activeScene().CreateObject("Crate");
  crate.layer = fps::kGeometryLayer;
  crate.transform().SetPosition(Feet() + glm::vec3(3.0f, 1.0f, 0.0f));
  crate.AddComponent<engine::BoxCollider>().size = {1, 2, 4};
  from = Feet();
  ASSERT_EQ(Run("walk 1 0 2\n"), 0);
  EXPECT_GT(Feet().x - from.x, 1.0f);
  EXPECT_LT(Feet().x - from.x, 2.5f);
}

TEST_F(AimedMission, MissionKeysDoNothingWhilePaused) {
  Enter(1, 1);
  ASSERT_EQ(Run("aim 10 0\n"), 0);
  GameStateManager::instance->PauseGame();
  ASSERT_EQ(Status()["state"], "paused");
  const glm::vec3 feet = Feet();
  const Fields before = Status();
  ASSERT_EQ(Run("aim 120 30\nshoot\nwalk 1 0 1\ncrouch on\nreload\nswitch\n"), 0) << errors.str();
  EXPECT_NE(out.str().find("shot: none (paused)"), std::string::npos) << out.str();
  const Fields after = Status();
  for (const char* field : {"yaw", "pitch", "ammo", "reserve", "weapon"})
    EXPECT_EQ(after.at(field), before.at(field)) << field;
  EXPECT_EQ(Feet(), feet);
  EXPECT_FALSE(Rig().movement->crouched());
}

TEST_F(AimedMission, WalkToTheKeyFollowsTheAuthoredRouteAtWalkingPace) {
  // Story one's first hostage mission, with a dog-leg route to its key authored for the test.
  auto routed = std::make_shared<content::GameContent>(*content);
  content::MissionData& data = routed->storyOne.missions[4];
  ASSERT_TRUE(data.hostage);
  const glm::vec3 key = data.hostage->key;
  const glm::vec3 bend = data.spawn + glm::vec3(0, 0, -6);
  data.routes.key = {bend, glm::vec3(key.x, 0, bend.z), key};
  Enter(1, 5, routed);
  ASSERT_EQ(Run("walk to key\n"), 1);
  EXPECT_EQ(errors.str(), "line 1: the key has not been revealed\n");
  ASSERT_EQ(Run("kill all\nwait 0.1\n"), 0) << errors.str();

  // Frame by frame as the command does it: never a jump, and past each point of the route.
  const float step = Rig().movement->StepLength(kFrameSeconds);
  std::vector<float> closest(data.routes.key.size(), 1e9f);
  bool arrived = false;
  for (int frame = 0; frame < 60 * 120 && !arrived; ++frame) {
    const glm::vec3 before = Feet();
    ASSERT_EQ(probe.WalkToward(Target::Key, frame == 0, arrived), "");
    runner.Step();
    EXPECT_LE(glm::length(Feet() - before), step + 1e-3f) << "frame " << frame;
    for (size_t i = 0; i < closest.size(); ++i)
      closest[i] = std::min(closest[i], glm::length(glm::vec2(Feet().x, Feet().z) -
                                                    glm::vec2(data.routes.key[i].x, data.routes.key[i].z)));
  }
  ASSERT_TRUE(arrived);
  // The bends are walked through; the key is taken as soon as the player touches it.
  for (size_t i = 0; i + 1 < closest.size(); ++i) EXPECT_LT(closest[i], 0.3f) << "route point " << i;
  EXPECT_FALSE(EnemyManager::instance->key->activeInHierarchy());
  ASSERT_EQ(Run("walk to hostage\nstatus\n"), 0) << errors.str();
  EXPECT_NE(out.str().find("state=ending"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// What a player reads off the scope, through the protocol: the table of the rifle in hand,
// the range, the wind, the breath, the drift and the zero; and a held breath that runs out.
TEST_F(AimedMission, TheShotIsReadFromTheProtocol) {
  Enter(1, 1);
  ASSERT_EQ(Run("aim at nearest enemy head\nballistics\n"), 0) << errors.str();
  std::istringstream lines(out.str());
  std::string line;
  std::vector<std::string> table;
  while (std::getline(lines, line))
    if (line.rfind("ballistics: ", 0) == 0) table.push_back(line);
  ASSERT_GE(table.size(), 4u);
  EXPECT_EQ(table[0].rfind("ballistics: range=50 drop=", 0), 0u) << table[0];
  EXPECT_EQ(table[1].rfind("ballistics: range=100 drop=", 0), 0u) << table[1];
  EXPECT_NEAR(std::stod(table[1].substr(table[1].find("drop=") + 5)), 0.0, 0.006) << "zeroed at 100 m";

  Fields fields = Status();
  EXPECT_NEAR(std::stod(fields.at("range")), 60.0, 3.0);  // the first mission's guards stand 60 m off
  EXPECT_EQ(fields.at("wind"), "0.0@0") << "the first mission is calm";
  EXPECT_EQ(fields.at("breath"), "ready");
  EXPECT_EQ(fields.at("zero"), "100");
  EXPECT_NE(fields.at("sway").find(','), std::string::npos);

  ASSERT_EQ(Run("breath hold\nwait 1\n"), 0) << errors.str();
  const double left = std::stod(Status().at("breath"));
  EXPECT_GT(left, 3.0);
  EXPECT_LT(left, 5.0);
  ASSERT_EQ(Run("wait 5\n"), 0);
  EXPECT_EQ(Status().at("breath"), "recovering") << "a hold ends by itself";
}

// The zoom slider says the power the view has: the rifle in hand's scope, from x1 to its full
// power at the slider's closest, as the weapon screen states it.
TEST_F(AimedMission, TheZoomSliderSaysThePowerOfTheScopeInHand) {
  Enter(1, 1);
  auto* zoom = FindLabelled<engine::Slider>(e, nullptr, "@GameplayScreen/ZoomSetting/Zoom");
  ASSERT_TRUE(zoom && zoom->valueText);
  const auto said = [](float magnification) {
    char text[16];
    std::snprintf(text, sizeof text, "x%.1f", static_cast<double>(magnification));
    return std::string(text);
  };
  EXPECT_EQ(zoom->valueText(zoom->value()), "x1.0");
  probe.Zoom(3);
  ASSERT_EQ(Run("frames 1\n"), 0);
  EXPECT_GT(probe.Magnification(), 1.9f);
  EXPECT_EQ(zoom->valueText(zoom->value()), said(probe.Magnification()));
  EXPECT_EQ(zoom->valueText(zoom->minValue), said(Rig().weapons->CurrentWeapon()->scopePower));
}

}  // namespace
}  // namespace app
