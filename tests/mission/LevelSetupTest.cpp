// Level setup: the loader activates the chosen level and reports the start; the level hands
// itself over and puts its cut-scene away; the mission detail panel reads the catalogue.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/LevelObjective.h"
#include "mission/MissionScene.h"

using namespace mission_test;
using testing::ElementsAre;

namespace {

// Asks the scene for Level1 up to levelCount by name, so the result is in ascending order and can
// be compared directly with the expected list. An empty vector means that none of those levels is
// active.
std::vector<int> ActiveLevels(const MissionScene& s) {
  std::vector<int> active;
  for (int n = 1; n <= s.setup.levelCount; ++n)
    if (s.Shown("Level" + std::to_string(n))) active.push_back(n);
  return active;
}

TEST(LevelLoader, ActivatesTheChosenLevelCreatesTheEnvironmentAndReportsTheStart) {
  struct Case {
    const char* what;
    int map, mission;
    bool testing;
    // Copied into the loader only when testing is true; the other rows leave them at 0.
    int testLevel, testMap;
    std::vector<int> active;
    int environments;
    std::vector<std::string> events;
  };
  // The start event carries the chosen story and mission even in test mode: the third row opens
  // level 4 but reports level_start_1:2. Story 0 reports nothing, while missions 12 and 0 report a
  // start although no level opens. An environment needs both an open level and a story, hence 0
  // for test mode without a story.
  const Case cases[] = {
      {"story two, mission 3", 2, 3, false, 0, 0, {3}, 1, {"level_start_2:3"}},
      {"survival", 1, 11, false, 0, 0, {11}, 1, {"level_start_1:11"}},
      {"test mode without a story", 1, 2, true, 4, 0, {4}, 0, {"level_start_1:2"}},
      {"test mode with story two", 2, 1, true, 4, 2, {4}, 1, {"level_start_2:1"}},
      {"no story chosen", 0, 1, false, 0, 0, {}, 0, {}},
      {"a mission the scene does not hold", 1, 12, false, 0, 0, {}, 0, {"level_start_1:12"}},
      {"mission 0", 2, 0, false, 0, 0, {}, 0, {"level_start_2:0"}},
      {"test mode on a level the scene does not hold", 2, 5, true, 14, 2, {}, 0, {"level_start_2:5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionScene s;
    MissionScene::Choose(c.map, c.mission);
    s.e.LoadScene("StoryOne_Levels");
    // These fields are set after the scene is loaded but before its first frame, which is early
    // enough because the loader picks the level during the frames below.
    if (c.testing) {
      auto& loader = *s.Find("Loader").GetComponent<LevelLoader>();
      loader.testingGame = true;
      loader.levelNumber = c.testLevel;
      loader.mapNumber = c.testMap;
    }
    EXPECT_TRUE(ActiveLevels(s).empty()) << "every level hidden when the loader is created";
    s.Frames(2);
    EXPECT_EQ(ActiveLevels(s), c.active);
    EXPECT_EQ(s.environmentsBuilt, c.environments);
    EXPECT_EQ(s.Events(), c.events);
    EXPECT_EQ(s.Players(), c.active.empty() ? 0 : 1) << "the level announced itself";
    // In test mode the test level is looked up, so the last row must log 14 and not mission 5.
    const int played = c.testing ? c.testLevel : c.mission;
    if (played > 11 || played < 1) {
      EXPECT_TRUE(s.e.log().Contains("LevelLoader: no level for mission " + std::to_string(played)));
    }
  }
}

TEST(LevelManager, PuttingTheCutSceneAwayHidesPathCameraAndObjectsInOrder) {
  MissionScene s;
  MissionScene::Choose(1, 1);
  s.e.LoadScene("StoryOne_Levels");
  // No frame has run, so Level2 is still hidden and its cut-scene is put away by a direct call.
  auto& level = *s.Find("Level2").GetComponent<LevelManager>();
  level.CutSceneCompleted();
  // activeSelf reads the object's own flag. Level2 itself is hidden, so a check that took the
  // parents into account would pass without the call having done anything.
  EXPECT_FALSE(level.storyPath->activeSelf());
  EXPECT_FALSE(level.storyCamera->activeSelf());
  GameObject& a = s.Find("Level2").CreateChild("A");
  GameObject& b = s.Find("Level2").CreateChild("B");
  // The empty entry sits between the two objects, so b is hidden only if the walk goes on past it.
  level.cutSceneObjects = {a, nullptr, b};
  level.CutSceneCompleted();
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
}

TEST(LevelManager, DefaultsAreAMinuteClockAndAFourSecondSkip) {
  // Built on its own, outside any scene, so the values checked are those the class itself starts
  // with.
  LevelManager level;
  EXPECT_TRUE(level.useTime);
  EXPECT_EQ(level.seconds, 59.0f);
  EXPECT_EQ(level.minutes, 0.0f);
  EXPECT_EQ(level.cutSceneSkipTime, 4);
  EXPECT_FALSE(level.haveCutScene);
  EXPECT_FALSE(level.mustWatch);
  EXPECT_FALSE(level.useMinimap);
}

class Detail : public testing::Test {
 protected:
  // The engine owns the components behind the raw pointers below, which are valid only as long as
  // it lives.
  engine::Engine e;
  LevelObjective* panel = nullptr;
  engine::Text* typed = nullptr;

  void SetUp() override {
    engine::Engine::Batch batch(e);
    GameObject& o = e.CreateObject("Detail");
    panel = &o.AddComponent<LevelObjective>();
    panel->missionCounterText = o.CreateChild("Number").AddComponent<engine::Text>();
    GameObject& writer = o.CreateChild("Objective");
    // The typewriter and the text it writes to share one object. The panel holds only the
    // typewriter, so the text is kept in typed for reading the letters typed so far.
    typed = &writer.AddComponent<engine::Text>();
    panel->objectiveText = writer.AddComponent<kits::Typewriter>();
    panel->objectiveText->text = *typed;
    panel->expText = o.CreateChild("Exp").AddComponent<engine::Text>();
    panel->levelCashText = o.CreateChild("Cash").AddComponent<engine::Text>();
    panel->energyCost = o.CreateChild("Energy").AddComponent<engine::Text>();
    panel->gameData = Catalogue(nullptr);
  }
  // Converts at sixty frames a second and drops the fraction: Run(0.08) is 4.8, so 4 frames, and
  // Run(0.12) is 7.2, so 7 frames.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) e.Frame(kStep);
  }
  std::vector<std::string> Shown() const {
    return {panel->missionCounterText->text, typed->text, panel->expText->text, panel->levelCashText->text,
            panel->energyCost->text};
  }
};

// One panel goes through all four choices without a reset, so what a choice fails to replace stays
// visible from the one before.
TEST_F(Detail, ShowsTheChosenStorysEntriesAndOnlyTheNumberOtherwise) {
  PlayerRecordsManager::SetSMap(2);
  panel->SetObjectiveIndex(0);
  EXPECT_EQ(typed->text, "");
  Run(2);
  // The index counts from zero and the number shown from one, so index 0 reads Mission No. 1.
  EXPECT_THAT(Shown(), ElementsAre("Mission No. 1", "Story two 1", "Exp +5", "Reward 50", "21"));

  PlayerRecordsManager::SetSMap(1);
  panel->SetObjectiveIndex(10);
  Run(2);
  EXPECT_THAT(Shown(), ElementsAre("Mission No. 11", "Objective 11", "Exp +110", "Reward 1100", "11"));

  PlayerRecordsManager::SetSMap(0);
  panel->SetObjectiveIndex(3);
  Run(2);
  // Story 0 has no entries: the number moves on to 4 and the other four texts keep mission 11 of
  // story one.
  EXPECT_THAT(Shown(), ElementsAre("Mission No. 4", "Objective 11", "Exp +110", "Reward 1100", "11"));

  PlayerRecordsManager::SetSMap(2);
  panel->SetObjectiveIndex(5);  // story two has five missions
  Run(2);
  EXPECT_THAT(Shown(), ElementsAre("Mission No. 6", "Objective 11", "Exp +110", "Reward 1100", "11"));
}

TEST_F(Detail, TypingWaitsATenthOfASecondAndStopsOnRequest) {
  PlayerRecordsManager::SetSMap(1);
  panel->SetObjectiveIndex(0);
  Run(0.08);
  EXPECT_EQ(typed->text, "");
  // Together with the 4 frames before, this makes 11 frames or about 0.18 seconds: past the tenth
  // of a second, but too short to type the whole objective.
  Run(0.12);
  EXPECT_FALSE(typed->text.empty());
  panel->StopTexting();
  const std::string stopped = typed->text;
  Run(2);
  EXPECT_EQ(typed->text, stopped);
  // Had the text been complete before the stop, the comparison above would hold even if typing
  // could not be stopped.
  EXPECT_NE(stopped, "Objective 1");
}

}  // namespace
