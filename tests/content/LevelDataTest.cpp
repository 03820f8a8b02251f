/*
 * Checks how level files become story and mission data, and what installing the game does with a
 * content folder. The shipped stories go through LoadStory, while the other parsing tests hand
 * inline JSON to ParseStory along with a file name for the messages and the number of missions to
 * expect. Broken text must end in a ContentError that names the field, and a full example is read
 * back value by value. The InstallGame tests each start from a new engine and look at the list of
 * scenes it ends up with.
 */
#include "content/LevelData.h"

#include <gtest/gtest.h>

#include "content/InstallGame.h"
#include "platform/engine/Engine.h"

namespace content {
namespace {

// LONGSHOT_CONTENT_DIR has to be supplied from outside this file. Wrapping it in a path first lets
// the slashes join the folders whatever the platform's separator is.
const std::filesystem::path kLevels = std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data" / "levels";

// The second argument is the number of missions the story must hold, so adding a mission to either
// file means changing the 11 or the 10 here as well.
TEST(LevelData, TheAuthoredStoriesLoadAndCoverEveryKind) {
  const StoryData one = LoadStory(kLevels / "story_one.json", 11);
  const StoryData two = LoadStory(kLevels / "story_two.json", 10);
  // Each flag starts false and can only be raised, so one mission in either story is enough to
  // cover a kind.
  bool clock = false, noClock = false, minimap = false, mustWatch = false, skippable = false, hostage = false,
       mines = false, barrels = false, both = false, explosives = false, survival = false;
  for (const StoryData* story : {&one, &two})
    for (const auto& m : story->missions) {
      (m.useTime ? clock : noClock) = true;
      minimap |= m.minimap;
      // A cut scene raises one of the two flags according to whether it must be watched. A mission
      // without one raises neither, so both sorts have to be authored somewhere.
      if (m.cutScene) (m.cutScene->mustWatch ? mustWatch : skippable) = true;
      // The game type and the hostage data must appear in the same mission; either alone does not
      // count.
      hostage |= m.gameType == 1 && m.hostage.has_value();
      mines |= !m.mines.empty();
      barrels |= !m.barrels.empty();
      both |= m.gameType == 0 && m.killing == 2;
      explosives |= m.gameType == 0 && m.killing == 1;
      // A cap on enemies without a place for them to appear would not count as a survival mission,
      // hence all three conditions.
      survival |= m.mode == 1 && m.maxEnemies > 0 && !m.spawnPoints.empty();
    }
  // This fails when the last example of a kind is edited out of the data, even though both files
  // still load.
  EXPECT_TRUE(clock && noClock && minimap && mustWatch && skippable && hostage && mines && barrels && both &&
              explosives && survival);
  EXPECT_EQ(one.missions[10].mode, 1);  // survival is mission 11 of story one
}

// Every entry pairs a faulty text with a piece of the message it must produce. The piece is
// searched for, not compared whole, so the file name is pinned only by the entries that spell it
// out.
TEST(LevelData, ABrokenFileNamesTheFieldAndTheProblem) {
  // Spliced into most entries so that the spawn is in order and the complaint is about the field
  // under test. The enemies [[1,0,1]] in many entries do the same for the rule that a Killing
  // level needs enemies.
  const std::string spawn = R"("spawn": {"position": [0, 0, 0]})";
  // All entries are parsed with an expected count of one mission, which is why the empty list is
  // told "must list 1 missions, not 0". When adding an entry, keep the rest of its text valid, or
  // another field's message may come first.
  const std::pair<std::string, std::string> cases[] = {
      {"{", "levels.json: is not valid JSON"},
      {R"({"missions": {}})", "levels.json: missions: must be a list"},
      {R"({"missions": []})", "missions: must list 1 missions, not 0"},
      {R"({"missions": [{"mission": 2, )" + spawn + R"(, "enemies": [[1,0,1]]}]})", "missions[0].mission: must be 1"},
      {R"({"missions": [{"mission": 1}]})", "missions[0].spawn: is missing"},
      {R"({"missions": [{"mission": 1, "spawn": {"position": [0, 0]}, "enemies": [[1,0,1]]}]})",
       "missions[0].spawn.position: must be a point"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(}]})", "missions[0].enemies: a Killing level needs enemies"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "gameType": "Rescue"}]})",
       "missions[0].gameType: must be one of"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "light": "noon", "enemies": [[1,0,1]]}]})",
       R"(missions[0].light: must be one of "day", "dusk", "night")"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "gameType": "Hostage", "enemies": [[1,0,1]]}]})",
       "missions[0].hostage: is needed"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "killing": "both", "enemies": [[1,0,1]]}]})",
       "missions[0].killing: counts explosives"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "mode": "Survival", "survival": {"maxEnemies": 3}}]})",
       "missions[0].survival.spawnPoints: needs at least one point"},
      {R"({"missions": [{"mission": 1, )" + spawn +
           R"(, "clock": {"minutes": 0, "seconds": 0}, "enemies": [[1,0,1]]}]})",
       "missions[0].clock: must give the mission some time"},
      {R"({"missions": [{"mission": 1, )" + spawn +
           R"(, "enemies": [[1,0,1]], "cutScene": {"mustWatch": true, "path": [[0,0,0]]}}]})",
       "missions[0].cutScene.path: needs at least two points"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "enemies": [{"yaw": 10}]}]})",
       "missions[0].enemies[0].post: is missing"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "enemies": [7]}]})",
       "missions[0].enemies[0]: must be a point"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "enemies": [[1,0,1]], "guards": {"accuracy": 2}}]})",
       "missions[0].guards.accuracy: must be from 0 to 1"},
      {R"({"guards": {"viewAngle": -1}, "missions": [{"mission": 1, )" + spawn + R"(, "enemies": [[1,0,1]]}]})",
       "guards.viewAngle: must be from 0 to 360"},
      {R"({"missions": [{"mission": 1, )" + spawn +
           R"(, "enemies": [[1,0,1]], "boxes": [{"at": [0,0,0], "size": [1,0,1]}]}]})",
       "missions[0].boxes[0].size[1]: must be from 0.05"},
      {R"({"missions": [{"mission": 1, )" + spawn +
           R"(, "enemies": [[1,0,1]], "ramps": [{"foot": [0,0,0], "top": [0,3,2]}]}]})",
       "missions[0].ramps[0]: must rise no more than it runs"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "enemies": [[1,0,1]], "routes": {"key": [[0,0,1]]}}]})",
       "missions[0].routes: lead to a key and a hostage, and the level has none"},
      {R"({"missions": [{"mission": 1, )" + spawn +
           R"(, "gameType": "Hostage", "enemies": [[1,0,1]], )"
           R"("hostage": {"position": [0,0,20], "key": [5,0,5]}, "routes": {"key": [[0,0,2], [5,0,3]]}}]})",
       "missions[0].routes.key: must end within 1 m of the key"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "enemies": [[1,0,1]], "boxes": [)" +
           [] {
             // The list is too long to write out, so a lambda called on the spot builds it inside
             // the table.
             std::string boxes;
             // The <= makes one box more than the limit. The expected message spells out 2000 and
             // 2001, so a change to kMaxBoxes needs a change to that text too.
             for (int i = 0; i <= kMaxBoxes; ++i)
               boxes += std::string(i ? "," : "") + R"({"at": [0,0,0], "size": [1,1,1]})";
             return boxes;
           }() +
           "]}]}",
       "missions[0].boxes: must hold at most 2000 boxes, not 2001"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "enemies": [[1,0,1]], "goals": [{"kind": "stealthy"}]}]})",
       "missions[0].goals[0].kind: must be one of"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "enemies": [[1,0,1]], "goals": [{"kind": "time"}]}]})",
       "missions[0].goals[0].seconds: is missing"},
      {R"({"missions": [{"mission": 1, )" + spawn +
           R"(, "enemies": [[1,0,1]], "goals": [{"kind": "unseen"}, {"kind": "unseen"}]}]})",
       "missions[0].goals[1].kind: is a goal the mission already has"},
      {R"({"missions": [{"mission": 1, )" + spawn +
           R"(, "enemies": [[1,0,1]], "goals": [{"kind": "unseen"}, {"kind": "noMiss"}, {"kind": "headshots"}]}]})",
       "missions[0].goals: holds 3 goals; a mission may hold at most 2"},
      {R"({"missions": [{"mission": 1, )" + spawn +
           R"(, "mode": "Survival", "survival": {"maxEnemies": 3, "spawnPoints": [[0,0,9]]}, "goals": []}]})",
       "missions[0].goals: belong to story missions"},
      {R"({"missions": [{"mission": 1, )" + spawn + R"(, "enemies": [[1,0,1]], "flankRoutes": [[]]}]})",
       "missions[0].flankRoutes[0]: must be a list of at least one point"},
  };
  // One entry that goes wrong does not hide the others: failures are recorded and the loop moves
  // on to the next text.
  for (const auto& [json, message] : cases) {
    try {
      // Parsing is expected to throw. If it returns, the next line records a failure that quotes
      // the accepted text.
      ParseStory(json, "levels.json", 1);
      ADD_FAILURE() << "accepted: " << json;
    } catch (const ContentError& e) {
      // Only ContentError is caught, so another kind of exception would end the test as a failure.
      // Searching for a piece leaves room for more words, such as the upper end of a range after
      // "must be from 0.05".
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// One mission uses most of the optional blocks at once, in both their short and long forms, so a
// field that is read into the wrong place shows up here.
TEST(LevelData, GuardsBoxesRampsCoverAndRoutesReadAsAuthored) {
  // The guards block appears twice on purpose, once for the story and once inside the mission, to
  // show which value wins. The first enemy is a bare point and the second an object with its own
  // fields.
  const StoryData story = ParseStory(R"({"guards": {"health": 80, "accuracy": 0.3},
    "missions": [{"mission": 1, "spawn": {"position": [0, 0, 0]}, "gameType": "Hostage",
      "guards": {"accuracy": 0.2}, "maxAdvancing": 2,
      "enemies": [[1, 0, 50], {"post": [5, 3, 60], "yaw": 90, "patrol": [[9, 3, 60], [9, 3, 64]],
                                   "alarmPost": [1, 0, 22]}],
      "cover": [[2, 0, 48]],
      "boxes": [{"at": [0, 0, 30], "size": [4, 1.2, 0.5], "yaw": 15, "material": "sandbags"}],
      "ramps": [{"foot": [5, 0, 50], "top": [5, 3, 56], "width": 3}],
      "hostage": {"position": [0, 0, 20], "key": [6, 0, 8]},
      "routes": {"key": [[3, 0, 4], [6, 0, 8]], "hostage": [[3, 0, 14], [0, 0, 19.5]]},
      "flankRoutes": [[[-8, 0, 40], [-8, 0, 10]]],
      "goals": [{"kind": "longShot", "metres": 80}, {"kind": "time", "seconds": 90}]}]})",
                                     "levels.json", 1);
  const MissionData& m = story.missions[0];
  // Asserted, not merely expected, because the lines below index both guards. The same holds for
  // the size checks on boxes, ramps and goals.
  ASSERT_EQ(m.guards.size(), 2u);
  // The posts are also kept as plain points, in file order, whichever of the two forms the enemy
  // was written in.
  EXPECT_EQ(m.enemies, (std::vector<glm::vec3>{{1, 0, 50}, {5, 3, 60}}));
  EXPECT_FLOAT_EQ(m.guards[0].yaw, 180);  // a bare point faces back down the level
  EXPECT_FLOAT_EQ(m.guards[1].yaw, 90);
  // The patrol holds just the two authored points; the guard's post is not added to it.
  EXPECT_EQ(m.guards[1].patrol.size(), 2u);
  EXPECT_FALSE(m.guards[0].alarmPost.has_value());  // takes the squad's cover
  EXPECT_EQ(m.guards[1].alarmPost, glm::vec3(1, 0, 22));
  // Stats are settled in layers: the mission's value, else the story's, else the default in
  // GuardStats. Accuracy is 0.3 in the story and 0.2 in the mission and ends as 0.2, health comes
  // from the story alone, and damage is written nowhere.
  EXPECT_FLOAT_EQ(m.guardStats.health, 80);      // the story's
  EXPECT_FLOAT_EQ(m.guardStats.accuracy, 0.2f);  // the mission's own
  EXPECT_FLOAT_EQ(m.guardStats.damage, GuardStats{}.damage);
  EXPECT_EQ(m.maxAdvancing, 2);
  ASSERT_EQ(m.boxes.size(), 1u);
  EXPECT_EQ(m.boxes[0].material, "sandbags");
  EXPECT_FLOAT_EQ(m.boxes[0].yaw, 15);
  // This ramp rises 3 over a run of 6, from z 50 to z 56. The refused ramp in the table above
  // rises 3 over a run of 2.
  ASSERT_EQ(m.ramps.size(), 1u);
  EXPECT_FLOAT_EQ(m.ramps[0].width, 3);
  // The route ends exactly on the key at (6, 0, 8). In the refused example the last point is (5,
  // 0, 3) and the key is at (5, 0, 5), 2 m off and so past the 1 m allowed.
  EXPECT_EQ(m.routes.key.back(), glm::vec3(6, 0, 8));
  EXPECT_EQ(m.routes.hostage.size(), 2u);
  EXPECT_EQ(m.flankRoutes, (std::vector<std::vector<glm::vec3>>{{{-8, 0, 40}, {-8, 0, 10}}}));
  ASSERT_EQ(m.goals.size(), 2u);
  // Both kinds of goal store their number in the same amount field: metres for a long shot,
  // seconds for a time goal. The kind has to be read first to know the unit.
  EXPECT_EQ(m.goals[0].kind, GoalData::Kind::LongShot);
  EXPECT_FLOAT_EQ(m.goals[0].amount, 80);
  EXPECT_EQ(m.goals[1].kind, GoalData::Kind::Time);
  EXPECT_FLOAT_EQ(m.goals[1].amount, 90);
  // A mission that leaves out maxAdvancing gets 1, as the smallest valid level shows.
  EXPECT_EQ(ParseStory(R"({"missions": [{"mission": 1, "spawn": {"position": [0, 0, 0]}, "enemies": [[1, 0, 1]]}]})",
                       "levels.json", 1)
                .missions[0]
                .maxAdvancing,
            1);
}

TEST(InstallGame, AMissingContentFolderStopsBeforeAnythingIsInstalled) {
  engine::Engine engine;
  Options options;
  options.contentDir = "/nonexistent/longshot-content";
  // The count below is read after the throw, so content has to be loaded before scenes are added
  // to the build list. Otherwise a failed install would leave some of them behind.
  EXPECT_THROW(InstallGame(engine, options), ContentError);
  EXPECT_EQ(engine.sceneCountInBuild(), 0);
}

// The positions are part of what is promised here, not just the names. They are checked both ways,
// from index to name and from name to index, and a scene inserted before the stories would shift
// them.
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
