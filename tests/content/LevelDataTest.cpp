#include "content/LevelData.h"

#include <gtest/gtest.h>

#include "content/InstallGame.h"
#include "platform/engine/Engine.h"

namespace content {
namespace {

const std::filesystem::path kLevels = std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data" / "levels";

TEST(LevelData, TheAuthoredStoriesLoadAndCoverEveryKind) {
  const StoryData one = LoadStory(kLevels / "story_one.json", 11);
  const StoryData two = LoadStory(kLevels / "story_two.json", 10);
  bool clock = false, noClock = false, minimap = false, mustWatch = false, skippable = false, hostage = false,
       mines = false, barrels = false, both = false, explosives = false, survival = false;
  for (const StoryData* story : {&one, &two})
    for (const auto& m : story->missions) {
      (m.useTime ? clock : noClock) = true;
      minimap |= m.minimap;
      if (m.cutScene) (m.cutScene->mustWatch ? mustWatch : skippable) = true;
      hostage |= m.gameType == 1 && m.hostage.has_value();
      mines |= !m.mines.empty();
      barrels |= !m.barrels.empty();
      both |= m.gameType == 0 && m.killing == 2;
      explosives |= m.gameType == 0 && m.killing == 1;
      survival |= m.mode == 1 && m.maxEnemies > 0 && !m.spawnPoints.empty();
    }
  EXPECT_TRUE(clock && noClock && minimap && mustWatch && skippable && hostage && mines && barrels && both &&
              explosives && survival);
  EXPECT_EQ(one.missions[10].mode, 1);  // survival is mission 11 of story one
}

TEST(LevelData, ABrokenFileNamesTheFieldAndTheProblem) {
  const std::string spawn = R"("spawn": {"position": [0, 0, 0]})";
  const std::pair<std::string, std::string> cases[] = {
      {"{", "levels.json: is not valid JSON"},
      {R"({"missions": {}})", "levels.json: missions: must be a list"},
      {R"({"missions": []})", "missions: must list 1 missions, not 0"},
      {R"({"missions": [{"mission": 2, )" + spawn + R"(, "enemies": [[1,0,1]]}]})", "missions[0].mission: must be 1"},
      {R"({"missions": [{"mission": 1}]})", "missions[0].spawn: is missing"},
      {R"({"missions": [{"mission": 1, "spawn": {"position": [0, 0]}, "enemies": [[1,0,1]]}]})",
       "missions[0].spawn.position: must be a point"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(}]})", "missions[0].enemies: a Killing level needs enemies"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "gameType": "Rescue"}]})", "missions[0].gameType: must be one of"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "gameType": "Hostage", "enemies": [[1,0,1]]}]})",
       "missions[0].hostage: is needed"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "killing": "both", "enemies": [[1,0,1]]}]})",
       "missions[0].killing: counts explosives"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "mode": "Survival", "survival": {"maxEnemies": 3}}]})",
       "missions[0].survival.spawnPoints: needs at least one point"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "clock": {"minutes": 0, "seconds": 0}, "enemies": [[1,0,1]]}]})",
       "missions[0].clock: must give the mission some time"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "enemies": [[1,0,1]], "cutScene": {"mustWatch": true, "path": [[0,0,0]]}}]})",
       "missions[0].cutScene.path: needs at least two points"},
  };
  for (const auto& [json, message] : cases) {
    try {
      ParseStory(json, "levels.json", 1);
      ADD_FAILURE() << "accepted: " << json;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(InstallGame, AMissingContentFolderStopsBeforeAnythingIsInstalled) {
  engine::Engine engine;
  Options options;
  options.contentDir = "/nonexistent/longshot-content";
  EXPECT_THROW(InstallGame(engine, options), ContentError);
  EXPECT_EQ(engine.sceneCountInBuild(), 0);
}

TEST(InstallGame, TheBuildListStartsWithTheSplashAndTheMenusAfterIt) {
  engine::Engine engine;
  InstallGame(engine, Options{});
  ASSERT_EQ(engine.sceneCountInBuild(), 4);
  EXPECT_EQ(engine.SceneNameAt(1), "Menus");
  EXPECT_EQ(engine.BuildIndexOf("StoryOne_Levels"), 2);
  EXPECT_EQ(engine.BuildIndexOf("StoryTwo_Levels"), 3);
}

}  // namespace
}  // namespace content
