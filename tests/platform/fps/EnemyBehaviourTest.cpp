// Guards as a sniper meets them: they notice by sight (range, view cone, nothing solid in
// between) and by hearing shots, deaths and each other's shouts; alerted, they run to cover,
// close in one at a time and fire with a chance that falls with distance and movement.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "GuardFixture.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"

namespace {

using State = fps::EnemyAI::State;
using fps_testing::Guards;

TEST_F(Guards, AGuardSeesThePlayerOnlyInRangeInsideItsConeAndWithNothingSolidBetween) {
  struct Case {
    const char* what;
    glm::vec3 player;
    float guardYaw;
    bool wall;
    bool noticed;
  };
  const Case cases[] = {
      {"ahead at 60 m", {0, 0, 60}, 0, false, true},
      {"ahead beyond its sight", {0, 0, 130}, 0, false, false},
      {"behind it", {0, 0, -60}, 0, false, false},
      {"off to the side, outside the cone", {60, 0, 5}, 0, false, false},
      {"ahead behind a building", {0, 0, 60}, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* wall = c.wall ? &AddBox({0, 0, 30}, {10, 4, 1}) : nullptr;
    fps::Player& player = SpawnPlayer(c.player);
    fps::EnemyAI& guard = Guard({0, 0, 0}, c.guardYaw);
    Run(3.0f);
    EXPECT_EQ(guard.state() != State::Guarding, c.noticed);
    engine.Destroy(player.gameObject());
    engine.Destroy(guard.gameObject());
    if (wall) engine.Destroy(*wall);
    engine.Frame(fps_testing::kStep);
  }
}

TEST_F(Guards, AGuardThatNoticesActsOnlyAfterItsReactionTime) {
  fps::Player& player = SpawnPlayer({0, 0, 50});
  fps::EnemyAI& guard = Guard({0, 0, 0});
  guard.reactionTime = 1.5f;
  guard.Notice(player.transform().position());
  Run(0.5f);
  EXPECT_EQ(guard.state(), State::Noticing);
  Run(0.5f);
  EXPECT_FALSE(guard.alerted());
  Run(1.0f);
  EXPECT_TRUE(guard.alerted());
}

TEST_F(Guards, AShotIsHeardWithinHearingRangeEvenBehindAWallAndNotBeyondIt) {
  AddBox({0, 0, 10}, {40, 6, 1});  // nobody sees anybody
  fps::Player& player = SpawnPlayer({0, 0, 0});
  fps::EnemyAI& near = Guard({0, 0, 60}, 0);  // facing away
  fps::EnemyAI& far = Guard({0, 0, 120}, 0);
  near.hearingRange = far.hearingRange = 90.0f;
  Run(1.0f);
  ASSERT_EQ(near.state(), State::Guarding);

  fps::Weapon& gun = *player.gameObject().GetComponentsInChildren<fps::Weapon>(true).front();
  gun.gameObject().SetActive(true);
  ASSERT_TRUE(gun.Fire().fired());
  Run(0.5f);
  EXPECT_NE(near.state(), State::Guarding);
  EXPECT_EQ(far.state(), State::Guarding);
}

TEST_F(Guards, AnAlertedGuardsShoutAlertsThoseWithinEarshotAndAFallenGuardIsNoticedNearby) {
  SpawnPlayer({0, 0, 0});
  fps::EnemyAI& lookout = Guard({0, 0, 60}, 180);  // faces the player
  fps::EnemyAI& near = Guard({20, 0, 80}, 0);      // facing away, 28 m from the lookout
  fps::EnemyAI& far = Guard({-90, 0, 100}, 0);     // 98 m away
  lookout.alertRange = near.alertRange = 40.0f;
  Run(3.0f);
  EXPECT_TRUE(lookout.alerted());
  EXPECT_NE(near.state(), State::Guarding);
  EXPECT_EQ(far.state(), State::Guarding);

  // The far guard does not hear the shout, but sees a comrade fall beside it.
  fps::EnemyAI& beside = Guard({-80, 0, 100}, 0);
  Run(0.5f);
  Kill(beside);
  Run(0.5f);
  EXPECT_NE(far.state(), State::Guarding);
}

TEST_F(Guards, AnAlertedGuardRunsInAClearLineToTheNearestFreeCoverAndEndsThere) {
  // Three cover points: the nearest is behind a wall from the guard, the next is free and
  // clear, the third farther off.
  AddBox({5, 0, 60}, {0.3f, 3, 6});
  squad->SetCoverPoints({{8, 0, 60}, {-6, 0, 62}, {-20, 0, 70}});
  SpawnPlayer({0, 0, 0});
  fps::EnemyAI& first = Guard({0, 0, 60}, 180);
  fps::EnemyAI& second = Guard({-2, 0, 61}, 180);
  Run(12.0f);
  ASSERT_TRUE(first.cover().has_value());
  ASSERT_TRUE(second.cover().has_value());
  EXPECT_EQ(first.state(), State::InCover);
  EXPECT_EQ(second.state(), State::InCover);
  EXPECT_NE(*first.cover(), glm::vec3(8, 0, 60)) << "a wall stands in the way";
  EXPECT_NE(*first.cover(), *second.cover()) << "one guard per cover point";
  EXPECT_EQ(first.transform().position(), *first.cover());
  EXPECT_EQ(second.transform().position(), *second.cover());
}

TEST_F(Guards, ASquadAlertingTogetherPastAFramesSearchesTakesCoverInTheOrderItAsked) {
  // Five guards in a row a metre from the points between them: whoever searches first takes
  // the point on his left, so any change of order would hand out other points.
  constexpr int kGuards = 5;
  std::vector<glm::vec3> points;
  points.reserve(kGuards);
  for (int i = 0; i < kGuards; ++i) points.emplace_back(2.0f * static_cast<float>(i) + 1.0f, 0.0f, 60.0f);
  squad->SetCoverPoints(points);
  squad->coverSearchesPerFrame = 2;
  SpawnPlayer({0, 0, 0});
  std::vector<fps::EnemyAI*> guards;
  guards.reserve(kGuards);
  for (int i = 0; i < kGuards; ++i) {
    fps::EnemyAI& guard = Guard({2.0f * static_cast<float>(i), 0, 60}, 180);
    guard.alertOnStart = true;
    guards.push_back(&guard);
  }
  std::vector<int> coverFrame(kGuards, -1);
  for (int frame = 0; frame < 200 && coverFrame.back() < 0; ++frame) {
    engine.Frame(fps_testing::kStep);
    for (int i = 0; i < kGuards; ++i)
      if (coverFrame[static_cast<size_t>(i)] < 0 && guards[static_cast<size_t>(i)]->cover())
        coverFrame[static_cast<size_t>(i)] = frame;
  }
  const int alerted = coverFrame.front();
  ASSERT_GE(alerted, 0) << "the squad never took cover";
  EXPECT_EQ(coverFrame, (std::vector<int>{alerted, alerted, alerted + 1, alerted + 1, alerted + 2}));
  for (int i = 0; i < kGuards; ++i)
    EXPECT_EQ(*guards[static_cast<size_t>(i)]->cover(), points[static_cast<size_t>(i)]) << "guard " << i;
  // Waiting, the last one held and fought where he stood like a guard with no cover.
  EXPECT_EQ(guards.back()->state(), State::TakingCover);
}

TEST_F(Guards, AnAlertedGuardKeepsFacingThePlayerAndLeavesHisTurnAloneForAHairsbreadth) {
  fps::Player& player = SpawnPlayer({0, 0, 50});
  fps::EnemyAI& guard = Guard({0, 0, 0});  // no cover: holds where he stands
  guard.advanceAfter = 1e6f;
  Run(3.0f);
  ASSERT_EQ(guard.state(), State::Holding);
  const auto facing = [&] { return glm::normalize(guard.transform().forward()); };
  EXPECT_GT(glm::dot(facing(), glm::vec3(0, 0, 1)), 0.9999f);

  // A centimetre aside at 50 m is no turn worth making; a walk round to his side is.
  const glm::quat before = guard.transform().rotation();
  player.transform().SetPosition({0.01f, 0, 50});
  Run(0.5f);
  EXPECT_EQ(guard.transform().rotation(), before);
  player.transform().SetPosition({50, 0, 0});
  Run(0.5f);
  EXPECT_GT(glm::dot(facing(), glm::vec3(1, 0, 0)), 0.999f);
}

TEST_F(Guards, OnlyMaxAdvancingGuardsCloseInAtOnceAndAnotherFollowsWhenOneFalls) {
  AddBox({0, 0, 10}, {60, 6, 1});  // the player is out of sight
  fps::Player& player = SpawnPlayer({0, 0, 0});
  squad->maxAdvancing = 1;
  std::vector<fps::EnemyAI*> guards;
  for (float x : {-10.0f, 0.0f, 10.0f}) {
    fps::EnemyAI& guard = Guard({x, 0, 40}, 180);
    guard.advanceAfter = 1.0f;
    guard.Notice(player.transform().position());
    guards.push_back(&guard);
  }
  const auto advancing = [&] {
    int n = 0;
    for (auto* guard : guards)
      if (guard->isActiveAndEnabled() && guard->state() == State::Advancing) ++n;
    return n;
  };
  Run(4.0f);
  EXPECT_EQ(advancing(), 1);
  EXPECT_EQ(squad->advancing(), 1);
  fps::EnemyAI* leader = nullptr;
  for (auto* guard : guards)
    if (guard->state() == State::Advancing) leader = guard;
  ASSERT_NE(leader, nullptr);
  EXPECT_LT(leader->transform().position().z, 40.0f);
  Kill(*leader);
  Run(2.0f);
  EXPECT_EQ(advancing(), 1) << "the next one takes its place";
}

TEST_F(Guards, HitsAt40MetresOutnumberHitsAt120AndFallWhenThePlayerMoves) {
  struct Case {
    float distance;
    bool moving;
    int hits = 0;
    int shots = 0;
  };
  Case cases[] = {{40, false}, {120, false}, {40, true}};
  for (Case& c : cases) {
    fps::Player& player = SpawnPlayer({0, 0, 0});
    fps::EnemyAI& guard = Guard({0, 0, c.distance}, 180);
    guard.Notice(player.transform().position());
    auto& attack = *guard.GetComponent<fps::EnemyAttack>();
    attack.fireInterval = 0.25f;
    attack.damage = 0.0f;  // the player must live through every shot
    float side = 0.5f;
    for (int frame = 0; frame < 64 * 120; ++frame) {
      if (c.moving) {  // strafing to and fro at walking pace
        if (frame % 128 == 0) side = -side;
        player.movement->MoveBy({player.movement->StepLength(fps_testing::kStep) * (side > 0 ? 1.0f : -1.0f), 0, 0});
      }
      engine.Frame(fps_testing::kStep);
    }
    c.hits = attack.shotsHit;
    c.shots = attack.shotsFired;
    engine.Destroy(player.gameObject());
    engine.Destroy(guard.gameObject());
    engine.Frame(fps_testing::kStep);
  }
  EXPECT_GT(cases[0].shots, 400);
  EXPECT_NEAR(cases[1].shots, cases[0].shots, 10) << "the same number of shots at each distance";
  EXPECT_GT(cases[0].hits, cases[1].hits * 3 / 2);
  EXPECT_GT(cases[1].hits, 0);
  EXPECT_GT(cases[0].hits, cases[2].hits * 3 / 2);
}

TEST_F(Guards, AGuardFiresOnlyWhileItSeesThePlayerAndACrouchBehindCoverHidesThePlayer) {
  AddBox({0, 0, 3}, {6, 1.2f, 0.5f});  // a low wall just in front of the player
  fps::Player& player = SpawnPlayer({0, 0, 0});
  fps::EnemyAI& guard = Guard({0, 0, 50}, 180);
  auto& attack = *guard.GetComponent<fps::EnemyAttack>();
  Run(6.0f);
  ASSERT_TRUE(guard.alerted());
  EXPECT_TRUE(guard.seesTarget());
  EXPECT_GT(attack.shotsFired, 0);

  player.movement->SetCrouched(true);
  Run(1.0f);
  const int fired = attack.shotsFired;
  Run(6.0f);
  EXPECT_FALSE(guard.seesTarget());
  EXPECT_EQ(attack.shotsFired, fired);
}

}  // namespace
