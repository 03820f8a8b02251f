// Which cover a squad hands out: the nearest free point within its search range to which the
// guard can run in a clear line. The squad searches nearest first and stops at the first
// clear run; these fixtures check that it picks exactly what trying every point would.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "FpsFixture.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/Squad.h"

namespace {

constexpr float kRunHeight = 1.0f;  // the height a run to cover is checked at

class SquadCover : public fps_testing::Arena {
 protected:
  fps::Squad* squad = nullptr;
  std::vector<bool> held;

  void SetUp() override {
    AddGround();
    squad = &engine.CreateObject("Squad").AddComponent<fps::Squad>();
  }

  void Points(std::vector<glm::vec3> points) {
    held.assign(points.size(), false);
    squad->SetCoverPoints(std::move(points));
  }

  fps::EnemyAI& Guard(glm::vec3 at) { return *SpawnEnemy(at).GetComponent<fps::EnemyAI>(); }

  std::optional<size_t> Reserve(fps::EnemyAI& guard, glm::vec3 from) {
    const glm::vec3* point = squad->ReserveCover(guard, from);
    if (!point) return std::nullopt;
    return static_cast<size_t>(point - squad->coverPoints().data());
  }

  // Every free point in range tried in order of distance, each run checked: the rule as a
  // player would state it.
  std::optional<size_t> TryingEveryPoint(glm::vec3 from) {
    const auto& points = squad->coverPoints();
    std::vector<std::pair<float, size_t>> inReach;
    for (size_t i = 0; i < points.size(); ++i) {
      const float distance = glm::length(points[i] - from);
      if (!held[i] && distance <= squad->coverSearchRange) inReach.emplace_back(distance, i);
    }
    std::sort(inReach.begin(), inReach.end());
    const glm::vec3 lift(0.0f, kRunHeight, 0.0f);
    std::vector<std::pair<glm::vec3, glm::vec3>> runs;
    runs.reserve(inReach.size());
    for (const auto& [distance, i] : inReach) runs.emplace_back(from + lift, points[i] + lift);
    const std::vector<bool> clear = engine.physics().LinesClear(runs, fps::kSolidMask);
    for (size_t c = 0; c < inReach.size(); ++c)
      if (clear[c] || inReach[c].first <= 0.01f) return inReach[c].second;
    return std::nullopt;
  }
};

TEST_F(SquadCover, AGuardTakesTheNearestFreePointInReachWithAClearRun) {
  struct Case {
    const char* what;
    std::vector<glm::vec3> comrades;  // take their cover first
    glm::vec3 guard;
    std::optional<size_t> cover;
  };
  // A wall east of the origin with two points behind it, two equally near points in the open
  // to the west, and points north and south near the edge of the search range.
  AddBox({3, 0, 0}, {0.4f, 3, 8});
  const std::vector<glm::vec3> points = {{5, 0, 0},     {-8, 0, -0.5f}, {-8, 0, 0.5f},
                                         {0, 0, 39.9f}, {0, 0, -40.5f}, {4, 0, 0}};
  const Case cases[] = {
      {"the nearest are walled off; of two equally near, the first listed", {}, {0, 0, 0}, 1},
      {"a comrade holds it: the other", {{-8, 0, -0.5f}}, {0, 0, 0}, 2},
      {"past the wall the nearest is clear", {}, {4.4f, 0, 0}, 5},
      {"just within the search range", {}, {0, 0, 79.8f}, 3},
      {"just beyond it", {}, {0, 0, -81}, std::nullopt},
      {"every point in reach walled off or held", {{-8, 0, -0.5f}, {-8, 0, 0.5f}}, {-4, 0, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Points(points);
    for (const glm::vec3& at : c.comrades)
      if (const auto taken = Reserve(Guard(at), at)) held[*taken] = true;
    EXPECT_EQ(TryingEveryPoint(c.guard), c.cover) << "the fixture itself";
    EXPECT_EQ(Reserve(Guard(c.guard), c.guard), c.cover);
  }
}

TEST_F(SquadCover, ABusyLevelHandsOutWhatTryingEveryPointWould) {
  // Many walls and hundreds of points, guards reserving one after another and some giving
  // their cover back: near and far points, equally near ones, a guard standing on a point,
  // and a guard and a point far off the level.
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> across(-90.0f, 90.0f), length(1.0f, 12.0f);
    std::vector<engine::GameObject*> walls;
    for (int i = 0; i < 80; ++i) {
      const bool northSouth = i % 2 == 0;
      walls.push_back(&AddBox({across(random), 0, across(random)},
                              northSouth ? glm::vec3(0.4f, 2, length(random)) : glm::vec3(length(random), 2, 0.4f)));
    }
    std::vector<glm::vec3> points;
    points.reserve(401);
    for (int i = 0; i < 400; ++i) points.emplace_back(across(random), 0.0f, across(random));
    points.push_back(points[7]);  // the same point twice
    points.emplace_back(15000.0f, 0.0f, 15000.0f);
    Points(points);

    std::vector<std::pair<fps::EnemyAI*, std::optional<size_t>>> guards;
    for (int i = 0; i < 120; ++i) {
      glm::vec3 at(across(random), 0.0f, across(random));
      if (i == 10) at = points[3];
      if (i == 11) at = {15010.0f, 0.0f, 14995.0f};
      fps::EnemyAI& guard = Guard(at);
      const auto expected = TryingEveryPoint(at);
      const auto taken = Reserve(guard, at);
      ASSERT_EQ(taken, expected) << "guard " << i;
      if (taken) held[*taken] = true;
      guards.emplace_back(&guard, taken);
      if (i % 4 == 3) {  // one in four gives its cover back again
        auto& [giver, point] = guards[static_cast<size_t>(i) / 2];
        squad->ReleaseCover(*giver);
        if (point) held[*point] = false;
        point.reset();
      }
    }
    for (auto& [guard, point] : guards) engine.Destroy(guard->gameObject());
    for (engine::GameObject* wall : walls) engine.Destroy(*wall);
    engine.Frame(fps_testing::kStep);
  }
}

}  // namespace
