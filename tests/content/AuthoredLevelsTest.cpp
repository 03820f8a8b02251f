// The shipped levels as a sniper plays them: every target stands at sniping distance and in
// sight of the spawn, every route walks to its goal, every objective agrees with its level,
// a barrel and a mine somewhere lie close enough to set each other off, and guards are
// dressed apart from the hostage and the player's characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "content/GameContent.h"
#include "content/InstallGame.h"
#include "content/LevelData.h"
#include "content/LevelGeometry.h"
#include "content/Scenery.h"
#include "mission/RandomBody.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/fps/Layers.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Rigs.h"
#include "profile/GameData.h"

namespace content {
namespace {

const std::filesystem::path kData = std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data";
constexpr float kStep = 1.0f / 64.0f;
// Frames a walk may take: the longest leg of a route crosses most of the arena.
constexpr int kLongestWalk = 64 * 180;
constexpr float kEye = 1.6f;
constexpr float kChest = 1.3f;  // where a guard's body is hit

struct Mission {
  int story;
  const MissionData* data;
  std::string name() const { return "story " + std::to_string(story) + " mission " + std::to_string(data->mission); }
};

class ShippedLevels : public testing::Test {
 protected:
  StoryData one = LoadStory(kData / "levels" / "story_one.json", 11);
  StoryData two = LoadStory(kData / "levels" / "story_two.json", 10);

  std::vector<Mission> Missions() const {
    std::vector<Mission> all;
    for (const auto& m : one.missions) all.push_back({1, &m});
    for (const auto& m : two.missions) all.push_back({2, &m});
    return all;
  }
};

// One mission's solid world in an engine of its own: the ground and the level's boxes.
struct World {
  engine::Engine engine;
  explicit World(const MissionData& data) {
    auto& ground = engine.CreateObject("Ground");
    ground.layer = fps::kGroundLayer;
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().size = {2 * kArenaHalfWidth, 1, 2 * kArenaHalfWidth};
    BuildLevelGeometry(engine.CreateObject("Level"), data);
  }
  bool Clear(const glm::vec3& from, const glm::vec3& to) {
    engine::RaycastHit hit;
    return !engine.physics().Linecast(from, to, hit, fps::kSolidMask);
  }
};

TEST_F(ShippedLevels, EveryTargetStandsAtSnipingDistanceInSightOfTheSpawn) {
  for (const Mission& m : Missions()) {
    SCOPED_TRACE(m.name());
    World world(*m.data);
    const glm::vec3 eye = m.data->spawn + glm::vec3(0, kEye, 0);
    for (const auto& guard : m.data->guards) {
      const float distance = glm::length(guard.post - m.data->spawn);
      EXPECT_GE(distance, m.story == 1 ? 40.0f : 120.0f);
      EXPECT_LE(distance, m.story == 1 ? 320.0f : kFarthestTarget);
      // Every guard stands inside the ring of walls and in reach of the guards' own eyes and rifles.
      EXPECT_LT(std::max(std::abs(guard.post.x), std::abs(guard.post.z)), kArenaHalfWidth - 5.0f);
      EXPECT_GE(m.data->guardStats.sightRange, distance);
      EXPECT_GE(m.data->guardStats.fireRange, distance);
      EXPECT_TRUE(world.Clear(eye, guard.post + glm::vec3(0, kChest, 0)))
          << "guard at " << guard.post.x << ", " << guard.post.z;
      for (const auto& point : guard.patrol)
        EXPECT_TRUE(world.Clear(eye, point + glm::vec3(0, kChest, 0))) << "patrol point " << point.x << ", " << point.z;
      // A warden runs to his alarm post in a straight line and is still a target there.
      if (const auto& held = guard.alarmPost) {
        EXPECT_GE(glm::length(*held - m.data->spawn), 40.0f);
        EXPECT_TRUE(world.Clear(eye, *held + glm::vec3(0, kChest, 0))) << "alarm post " << held->x << ", " << held->z;
        EXPECT_TRUE(world.Clear(guard.post + glm::vec3(0, 1.0f, 0), *held + glm::vec3(0, 1.0f, 0)))
            << "the run to the alarm post";
      }
    }
    for (const auto& point : m.data->cover)
      EXPECT_TRUE(world.Clear(eye, point + glm::vec3(0, kChest + 0.3f, 0)))
          << "cover at " << point.x << ", " << point.z;
    for (const auto& barrel : m.data->barrels)
      EXPECT_TRUE(world.Clear(eye, barrel + glm::vec3(0, 0.3f, 0))) << "barrel at " << barrel.x << ", " << barrel.z;
    for (const auto& mine : m.data->mines)
      EXPECT_TRUE(world.Clear(eye, mine + glm::vec3(0, 0.05f, 0))) << "mine at " << mine.x << ", " << mine.z;
    // The spawn has cover a crouching player can hide behind.
    EXPECT_FALSE(world.Clear(m.data->spawn + glm::vec3(0, 1.0f, 0), m.data->spawn + glm::vec3(0, 1.0f, 40)));
  }
}

// Range grows over each story, and so does the wind: story one begins close and calm, story
// two begins where it ended and blows throughout.
TEST_F(ShippedLevels, RangeAndWindGrowOverEachStory) {
  auto farthest = [](const MissionData& m) {
    float far = 0;
    for (const auto& guard : m.guards) far = std::max(far, glm::length(guard.post - m.spawn));
    for (const auto& barrel : m.barrels) far = std::max(far, glm::length(barrel - m.spawn));
    return far;
  };
  const auto& first = one.missions.front();
  EXPECT_LE(farthest(first), 80.0f);
  EXPECT_GE(farthest(one.missions[9]), 280.0f);
  EXPECT_GE(farthest(two.missions.front()), 140.0f);
  EXPECT_GE(farthest(two.missions.back()), 480.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(one.missions[static_cast<size_t>(i)].wind.speed, 0.0f) << "mission " << i + 1;
  for (const auto& m : two.missions) EXPECT_GT(m.wind.speed, 0.0f) << "story two mission " << m.mission;
  // On average each mission of a story reaches farther than the one before.
  for (const StoryData* story : {&one, &two}) {
    float before = 0, rises = 0;
    for (size_t i = 0; i < 10; ++i) {
      if (i > 0 && farthest(story->missions[i]) > before) ++rises;
      before = farthest(story->missions[i]);
    }
    EXPECT_GE(rises, 6);
  }
}

TEST_F(ShippedLevels, SurvivalSpawnPointsAndCoverAreAtSnipingDistance) {
  const MissionData& survival = one.missions[10];
  World world(survival);
  const glm::vec3 eye = survival.spawn + glm::vec3(0, kEye, 0);
  // Near and far: a rush comes from both.
  int near = 0, far = 0;
  for (const auto& point : survival.spawnPoints) {
    const float distance = glm::length(point - survival.spawn);
    EXPECT_GE(distance, 40.0f);
    EXPECT_LE(distance, 260.0f);
    ++(distance < 120.0f ? near : far);
  }
  EXPECT_GT(near, 0);
  EXPECT_GT(far, 0);
  ASSERT_FALSE(survival.cover.empty());
  for (const auto& point : survival.cover) {
    EXPECT_GE(glm::length(point - survival.spawn), 40.0f);
    EXPECT_TRUE(world.Clear(eye, point + glm::vec3(0, kChest + 0.3f, 0))) << point.x << ", " << point.z;
  }
}

TEST_F(ShippedLevels, EveryRouteIsWalkedToItsGoalFromTheSpawn) {
  int levelsWithRoutes = 0;
  for (const Mission& m : Missions()) {
    if (!m.data->hostage) continue;
    SCOPED_TRACE(m.name());
    ASSERT_FALSE(m.data->routes.key.empty());
    ASSERT_FALSE(m.data->routes.hostage.empty());
    ++levelsWithRoutes;
    World world(*m.data);
    engine::Template rig{"Player", [](engine::GameObject& root) { fps::BuildPlayerRig(root); }};
    auto& player = *world.engine.Instantiate(rig, m.data->spawn, glm::quat(1, 0, 0, 0)).GetComponent<fps::Player>();
    std::vector<glm::vec3> walk = m.data->routes.key;
    walk.insert(walk.end(), m.data->routes.hostage.begin(), m.data->routes.hostage.end());
    for (const glm::vec3& point : walk) {
      player.movement->WalkTo(point);
      for (int frame = 0; frame < kLongestWalk && player.movement->walking(); ++frame) world.engine.Frame(kStep);
      const glm::vec3 at = player.transform().position();
      EXPECT_LT(glm::length(glm::vec2(at.x - point.x, at.z - point.z)), 0.05f)
          << "stuck at " << at.x << ", " << at.z << " on the way to " << point.x << ", " << point.z;
    }
    // Mines are walked past, never into (their detection reaches 1.5 m, the body 0.5 m).
    for (size_t i = 0; i + 1 < walk.size(); ++i)
      for (const auto& mine : m.data->mines) {
        const glm::vec2 a(walk[i].x, walk[i].z), b(walk[i + 1].x, walk[i + 1].z), p(mine.x, mine.z);
        const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        EXPECT_GT(glm::length(a + t * (b - a) - p), 2.5f) << "a route passes the mine at " << mine.x << ", " << mine.z;
      }
  }
  EXPECT_EQ(levelsWithRoutes, 5);
}

// A sniper who starts on a roof climbed up to it: from the raised spawn he walks down the
// ramp whose top is nearest to the ground, and back up to where he started.
TEST_F(ShippedLevels, EveryRaisedSpawnIsAPerchUpARampFromTheGround) {
  int perches = 0;
  for (const Mission& m : Missions()) {
    const glm::vec3 spawn = m.data->spawn;
    if (spawn.y < 1.0f) continue;
    SCOPED_TRACE(m.name());
    ++perches;
    ASSERT_FALSE(m.data->ramps.empty()) << "no way up to the perch";
    const RampData ramp = *std::min_element(m.data->ramps.begin(), m.data->ramps.end(), [&](auto& a, auto& b) {
      return glm::length(a.top - spawn) < glm::length(b.top - spawn);
    });
    World world(*m.data);
    engine::Template rig{"Player", [](engine::GameObject& root) { fps::BuildPlayerRig(root); }};
    auto& player = *world.engine.Instantiate(rig, spawn, glm::quat(1, 0, 0, 0)).GetComponent<fps::Player>();
    for (const glm::vec3& point : {ramp.top, ramp.foot, ramp.top, spawn}) {
      player.movement->WalkTo(point);
      for (int frame = 0; frame < kLongestWalk && player.movement->walking(); ++frame) world.engine.Frame(kStep);
      const glm::vec3 at = player.transform().position();
      EXPECT_LT(glm::length(glm::vec2(at.x - point.x, at.z - point.z)), 0.05f)
          << "stuck at " << at.x << ", " << at.y << ", " << at.z << " on the way to " << point.x << ", " << point.z;
      EXPECT_NEAR(at.y, point.y, 0.3f);
    }
  }
  EXPECT_GE(perches, 2);
}

// An advancing guard leaves his cover for the flanking route whose start is nearest, and
// walks it to its end: each leg must be walkable, down from the walls included.
TEST_F(ShippedLevels, EveryFlankingRouteIsWalkedFromTheCoverNearestItsStart) {
  int routes = 0;
  for (const Mission& m : Missions())
    for (const auto& route : m.data->flankRoutes) {
      SCOPED_TRACE(m.name() + ", the route from " + std::to_string(route.front().x) + ", " +
                   std::to_string(route.front().z));
      ASSERT_FALSE(m.data->cover.empty());
      ++routes;
      const glm::vec3 from = *std::min_element(m.data->cover.begin(), m.data->cover.end(), [&](auto& a, auto& b) {
        return glm::length(a - route.front()) < glm::length(b - route.front());
      });
      World world(*m.data);
      engine::Template rig{"Walker", [](engine::GameObject& root) { fps::BuildPlayerRig(root); }};
      auto& walker = *world.engine.Instantiate(rig, from + glm::vec3(0, 0.05f, 0), glm::quat(1, 0, 0, 0))
                          .GetComponent<fps::Player>();
      world.engine.Frame(kStep);
      ASSERT_NEAR(walker.transform().position().y, from.y, 0.3f) << "the cover is not on the floor";
      for (const glm::vec3& point : route) {
        walker.movement->WalkTo(point);
        for (int frame = 0; frame < kLongestWalk && walker.movement->walking(); ++frame) world.engine.Frame(kStep);
        const glm::vec3 at = walker.transform().position();
        EXPECT_LT(glm::length(glm::vec2(at.x - point.x, at.z - point.z)), 0.05f)
            << "stuck at " << at.x << ", " << at.y << ", " << at.z << " on the way to " << point.x << ", " << point.z;
        EXPECT_NEAR(at.y, point.y, 0.3f) << "the route's point is not on the floor";
      }
    }
  EXPECT_GE(routes, 4);
}

TEST_F(ShippedLevels, ABarrelAndAMineLieCloseEnoughToSetEachOtherOff) {
  // A mine's blast reaches 2.25 m; a barrel's 6 m.
  int pairs = 0;
  for (const Mission& m : Missions()) {
    World world(*m.data);
    for (const auto& barrel : m.data->barrels)
      for (const auto& mine : m.data->mines)
        if (glm::length(barrel - mine) < 2.0f &&
            world.Clear(barrel + glm::vec3(0, 0.2f, 0), mine + glm::vec3(0, 0.2f, 0)))
          ++pairs;
  }
  EXPECT_GE(pairs, 1);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

TEST_F(ShippedLevels, EveryObjectiveAgreesWithItsLevel) {
  engine::Engine engine;
  engine.templates().Add({kPlayerTemplate, [](engine::GameObject&) {}});
  const auto catalogue = GameData::Load(kData / "catalogue.json", engine.templates());
  const auto has = [](const std::string& text, const char* words) { return text.find(words) != std::string::npos; };
  for (const Mission& m : Missions()) {
    SCOPED_TRACE(m.name());
    const std::string text = Lower(*catalogue->ObjectiveFor(m.story, m.data->mission));
    const MissionData& d = *m.data;
    const size_t guards = d.enemies.size(), barrels = d.barrels.size(), mines = d.mines.size();
    // A deadline in the words needs a clock on the level.
    const bool deadline =
        has(text, "before the") || has(text, "before it") || has(text, "before his") || has(text, "clock");
    if (deadline) {
      EXPECT_TRUE(d.useTime) << text;
    }
    if (has(text, "mines")) {
      EXPECT_GE(mines, 2u) << text;
    } else if (has(text, "mine")) {
      EXPECT_GE(mines, 1u) << text;
    }
    if (has(text, "barrels")) {
      EXPECT_GE(barrels, 2u) << text;
    }
    if (has(text, "drum") || has(text, "their fuel")) {
      EXPECT_GE(barrels, 1u) << text;
    }
    if (has(text, "hostage") || has(text, "key")) {
      EXPECT_TRUE(d.hostage.has_value()) << text;
    }
    if (has(text, "both") || has(text, "two guards")) {
      EXPECT_EQ(guards, 2u) << text;
    }
    if (has(text, "three")) {
      EXPECT_EQ(guards, 3u) << text;
    }
    if (has(text, "four")) {
      EXPECT_EQ(guards, 4u) << text;
    }
    if (has(text, "tower")) {
      EXPECT_GT(d.guards.front().post.y, 2.0f) << "the lookouts stand up high";
    }
    if (has(text, "roofs")) {
      for (const auto& guard : d.guards) EXPECT_GT(guard.post.y, 2.0f) << "snipers stand on the roofs";
    }
    if (has(text, "patrol")) {
      for (const auto& guard : d.guards) EXPECT_FALSE(guard.patrol.empty()) << "every man of the patrol walks";
    }
  }
}

// A mission played at dusk or by night says so in its level, its sky and its briefing; a day
// mission's briefing speaks of no dark.
TEST_F(ShippedLevels, EveryMissionsLightIsItsSkyAndWhatItsBriefingSays) {
  engine::Engine engine;
  engine.templates().Add({kPlayerTemplate, [](engine::GameObject&) {}});
  const auto catalogue = GameData::Load(kData / "catalogue.json", engine.templates());
  const SceneryData scenery = LoadScenery(kData / "scenery.json");
  int dusk = 0, night = 0;
  for (const Mission& m : Missions()) {
    SCOPED_TRACE(m.name());
    const MissionLight light = m.data->light;
    EXPECT_EQ(scenery.For(m.story, m.data->mission).sun.sky, LightName(light));
    const std::string text = Lower(*catalogue->ObjectiveFor(m.story, m.data->mission));
    const bool saysDusk = text.find("dusk") != std::string::npos;
    const bool saysNight = text.find("night") != std::string::npos || text.find("dark") != std::string::npos;
    EXPECT_EQ(saysDusk, light == MissionLight::Dusk) << text;
    EXPECT_EQ(saysNight, light == MissionLight::Night) << text;
    dusk += light == MissionLight::Dusk;
    night += light == MissionLight::Night;
  }
  EXPECT_GE(dusk, 1);
  EXPECT_GE(night, 1);
}

TEST(GuardDress, GuardsWearOnlyGuardUniformsUnlikeTheHostageAndThePlayersCharacters) {
  engine::Engine engine;
  InstallGame(engine, Options{});
  const auto enemy = engine.templates().Find(kEnemyTemplate);
  ASSERT_TRUE(enemy);
  engine::GameObject& guard = engine.Instantiate(*enemy, glm::vec3(0), glm::quat(1, 0, 0, 0));
  const auto* dress = guard.GetComponent<RandomBody>();
  ASSERT_NE(dress, nullptr);
  ASSERT_FALSE(dress->mats.empty());
  ASSERT_FALSE(dress->meshes.empty());
  for (const auto& mesh : dress->meshes) {
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->material, dress->mats[static_cast<size_t>(dress->value)]) << "every part dressed alike";
  }
  const std::vector<std::string> uniforms = dress->mats;
  // The player's characters are dressed as their models on the character screen.
  engine.LoadScene("Menus");
  std::vector<std::string> characters;
  std::vector<engine::Renderer*> renderers;
  for (const auto& root : engine.activeScene().roots())
    for (auto* renderer : root->GetComponentsInChildren<engine::Renderer>(true)) renderers.push_back(renderer);
  for (auto* renderer : renderers)
    if (renderer->gameObject().name.starts_with("Characters model")) characters.push_back(renderer->material);
  EXPECT_EQ(characters.size(), static_cast<size_t>(kCharacterCount));
  for (const auto& material : uniforms) {
    EXPECT_NE(material, kHostageMaterial);
    for (const auto& character : characters) EXPECT_NE(Lower(material), Lower(character));
  }
}

}  // namespace
}  // namespace content
