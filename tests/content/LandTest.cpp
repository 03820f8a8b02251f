// Each mission's land and look: flat wherever the level is played, hills round it that bury
// the ring of walls, water where the scenery puts it, and a scenery file read strictly.

#include "content/Land.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/GameContent.h"
#include "content/LevelScenery.h"
#include "content/Scenery.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "profile/ContentError.h"

namespace content {
namespace {

const std::filesystem::path kData = std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data";

// Every place a mission uses, and the lines between them a guard or a round may travel,
// stand on the flat: play on the land is play on the old flat ground.
TEST(Land, EveryAuthoredMissionIsPlayedOnTheFlatWithHillsRoundIt) {
  const SceneryData scenery = LoadScenery(kData / "scenery.json");
  for (int story : {1, 2}) {
    const StoryData data =
        LoadStory(kData / "levels" / (story == 1 ? "story_one.json" : "story_two.json"), story == 1 ? 11 : 10);
    for (const MissionData& mission : data.missions) {
      SCOPED_TRACE("story " + std::to_string(story) + " mission " + std::to_string(mission.mission));
      const MissionScenery& look = scenery.For(story, mission.mission);
      const auto land = MakeLand(mission, look.terrain);
      const std::vector<glm::vec2> outline = PlayOutline(mission);
      ASSERT_GE(outline.size(), 3u);
      // Along every edge between two corners of the outline, and across it corner to corner.
      for (size_t i = 0; i < outline.size(); ++i)
        for (size_t j = i; j < outline.size(); ++j)
          for (float t = 0; t <= 1.0f; t += 0.1f) {
            const glm::vec2 p = glm::mix(outline[i], outline[j], t);
            const float h = land->HeightAt(p.x, p.y);
            if (look.terrain.water) {
              EXPECT_LE(h, 0.0f) << p.x << ", " << p.y;  // flat, or under the water
            } else {
              EXPECT_EQ(h, 0.0f) << p.x << ", " << p.y;
            }
          }
      EXPECT_GT(land->Highest(), 10.0f);
      // Where no water runs, the ring of walls is under the hills (4 m tall).
      const float w = kArenaHalfWidth;
      for (const glm::vec2 wall : {glm::vec2(0, -w), glm::vec2(-w, 0), glm::vec2(w, 30)})
        if (!look.terrain.water) {
          EXPECT_GE(land->HeightAt(wall.x, wall.y), 4.5f);
        }
    }
  }
}

// Degrees from the spawn's north (+z) to `p`, clockwise seen from above.
float Bearing(glm::vec2 from, glm::vec2 p) { return glm::degrees(std::atan2(p.x - from.x, p.y - from.y)); }

// What a player looks for from the spawn: the guards and their walks, cover, barrels, mines, the hostage.
std::vector<glm::vec2> Targets(const MissionData& mission) {
  std::vector<glm::vec2> targets;
  const auto add = [&](const glm::vec3& p) { targets.push_back({p.x, p.z}); };
  for (const auto& guard : mission.guards) {
    add(guard.post);
    for (const auto& p : guard.patrol) add(p);
  }
  for (const auto& list : {mission.cover, mission.barrels, mission.mines})
    for (const auto& p : list) add(p);
  if (mission.hostage) add(mission.hostage->position);
  for (const auto& route : mission.flankRoutes)
    for (const auto& p : route) add(p);
  return targets;
}

// A prop (a tree, a rock) is solid, but stands on the flat and well clear of everything that
// moves or is shot at, so no line a guard looks along or a round flies in play meets it; nor
// does it stand behind a target as the spawn sees him, where a guard against a tree is hard to
// pick out.
TEST(Land, EveryPropStandsOnTheFlatClearOfThePlay) {
  constexpr float kClear = 4.0f;  // metres between a prop's reach and the moving outline
  constexpr float kAside = 2.0f;  // degrees between a prop's edge and a nearer target, from the spawn
  const SceneryData scenery = LoadScenery(kData / "scenery.json");
  int props = 0;
  for (int story : {1, 2}) {
    const StoryData data =
        LoadStory(kData / "levels" / (story == 1 ? "story_one.json" : "story_two.json"), story == 1 ? 11 : 10);
    for (const MissionData& mission : data.missions) {
      SCOPED_TRACE("story " + std::to_string(story) + " mission " + std::to_string(mission.mission));
      const auto land = MakeLand(mission, scenery.For(story, mission.mission).terrain);
      const std::vector<glm::vec2> moving = PlayOutline(mission, Outline::Moving);
      for (const BoxData& box : mission.boxes) {
        if (!box.prop) continue;
        ++props;
        const glm::vec2 at(box.base.x, box.base.z);
        const float reach = 0.5f * glm::length(glm::vec2(box.size.x, box.size.z));
        EXPECT_GE(OutsideBy(moving, at), reach + kClear) << box.material << " at " << at.x << ", " << at.y;
        const glm::vec2 spawn(mission.spawn.x, mission.spawn.z);
        const float away = glm::distance(spawn, at), half = glm::degrees(std::atan2(reach, away));
        for (const glm::vec2 target : Targets(mission)) {
          if (glm::distance(spawn, target) >= away) continue;
          const float apart = std::abs(std::remainder(Bearing(spawn, at) - Bearing(spawn, target), 360.0f));
          EXPECT_GE(apart, half + kAside)
              << box.material << " at " << at.x << ", " << at.y << " stands behind " << target.x << ", " << target.y;
        }
        for (float sx : {-1.0f, 0.0f, 1.0f})
          for (float sz : {-1.0f, 0.0f, 1.0f}) {
            const glm::vec2 p = at + glm::vec2(sx, sz) * reach;
            EXPECT_EQ(land->HeightAt(p.x, p.y), box.base.y) << box.material << " at " << p.x << ", " << p.y;
          }
      }
    }
  }
  EXPECT_GT(props, 0);
}

// Props are left out of the flat: a tree beside the play does not push the hills back.
TEST(Land, APropDoesNotWidenTheFlat) {
  MissionData mission;
  mission.spawn = {0, 0, 0};
  mission.guards.push_back({});
  mission.guards.back().post = {0, 0, 100};
  const auto before = PlayOutline(mission);
  mission.boxes.push_back({{12, 0, 50}, {3, 8, 3}, 0, "fir", true});
  EXPECT_EQ(PlayOutline(mission), before);
  mission.boxes.back().prop = false;
  EXPECT_NE(PlayOutline(mission), before);
  EXPECT_EQ(PlayOutline(mission, Outline::Moving), before);
}

// Props kept to a valley's sides stand on its slopes, in the band past the flat they were
// given, every one asked for.
TEST(Land, PropsKeptToTheSidesStandInTheirBand) {
  engine::Engine e;
  auto& holder = e.CreateObject("Land");
  holder.SetActive(false);
  auto& land = holder.AddComponent<Land>();
  land.mission.spawn = {0, 0, -150};
  land.mission.guards.push_back({});
  land.mission.guards.back().post = {0, 0, 150};
  land.scenery.terrain.hills = 30;
  land.scenery.scatter.push_back({"rock", 60, 2, 40});
  holder.SetActive(true);
  e.Frame(1.0f / 60.0f);
  const std::vector<glm::vec2> outline = PlayOutline(land.mission);
  int props = 0;
  for (const auto& child : holder.children()) {
    if (child->name.rfind("Prop ", 0) != 0) continue;
    ++props;
    const glm::vec3 at = child->transform().position();
    const float off = OutsideBy(outline, {at.x, at.z});
    EXPECT_GE(off, kFlatMargin + 12.0f);
    EXPECT_LE(off, kFlatMargin + 12.0f + 40.0f);
  }
  EXPECT_EQ(props, 60);
}

TEST(Land, WaterFillsItsBandAndTheHarbourLevelsHaveIt) {
  const SceneryData scenery = LoadScenery(kData / "scenery.json");
  ASSERT_TRUE(scenery.For(1, 1).terrain.water);  // the harbour wall
  ASSERT_TRUE(scenery.For(2, 9).terrain.water);  // the harbour
  MissionData mission;
  mission.spawn = {0, 0, 0};
  mission.boxes.push_back({{0, 0, 20}, {10, 2, 10}, 0, "stone"});
  TerrainData terrain;
  terrain.water = WaterData{false, 60, 5000};
  const auto land = MakeLand(mission, terrain);
  EXPECT_LT(land->HeightAt(0, 120), -3.0f);
  EXPECT_LT(land->HeightAt(300, 400), -3.0f);
  EXPECT_EQ(land->HeightAt(0, 10), 0.0f);
}

TEST(Scenery, TheSunStandsWhereTheSceneryPutsIt) {
  SunData sun;
  sun.bearing = 90;
  sun.height = 30;
  const glm::vec3 towards = TowardsSun(sun);
  EXPECT_NEAR(towards.x, std::cos(glm::radians(30.0f)), 1e-5f);  // east, 30 degrees up
  EXPECT_NEAR(towards.y, 0.5f, 1e-5f);
  EXPECT_NEAR(towards.z, 0.0f, 1e-5f);
  const SceneryData scenery = LoadScenery(kData / "scenery.json");
  // The briefings' dusk and nights.
  EXPECT_EQ(scenery.For(1, 3).sun.sky, "dusk");
  EXPECT_EQ(scenery.For(1, 8).sun.sky, "night");
  EXPECT_EQ(scenery.For(2, 1).sun.sky, "night");
  EXPECT_EQ(scenery.For(2, 10).sun.sky, "night");
  EXPECT_EQ(scenery.For(1, 40).sun.sky, "day");  // a mission with no entry looks as by default
}

TEST(Scenery, ABrokenEntryNamesItsField) {
  const std::pair<const char*, const char*> cases[] = {
      {"[", "scenery.json: is not valid JSON"},
      {R"({"storyOne": {}})", "storyOne: must be a list"},
      {R"({"storyOne": [{"sky": "noon"}]})", "storyOne[0].sky: must be one of"},
      {R"({"storyOne": [{"sun": {"height": 95}}]})", "storyOne[0].sun.height: must be from 2 to 89"},
      {R"({"storyOne": [{"sun": {"colour": "red"}}]})", "storyOne[0].sun.colour: must be a colour"},
      {R"({"storyTwo": [{"terrain": {"water": {"along": "y", "from": 0, "to": 1}}}]})",
       "storyTwo[0].terrain.water.along: must be"},
      {R"({"storyTwo": [{"terrain": {"water": {"along": "x", "from": 5, "to": 1}}}]})",
       "storyTwo[0].terrain.water.to: must be beyond from"},
      {R"({"storyOne": [{"scatter": [{"model": "pine", "count": 1500}, {"model": "rock", "count": 600}]}]})",
       "storyOne[0].scatter: strews more than 2000"},
      {R"({"storyOne": [{"scatter": [{"model": "rock", "count": 5, "within": 0}]}]})",
       "storyOne[0].scatter[0].within: must be from 1 to 500"},
      {R"({"storyOne": [{"sky": "day", "sky": "night"}]})", "sky"},
  };
  for (const auto& [json, expected] : cases) {
    try {
      ParseScenery(json, "scenery.json");
      ADD_FAILURE() << "accepted " << json;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace content
