// What guards know and how they come to know it: sight that builds over time, shots heard as
// far as their report carries, fallen comrades found or missed, kills seen, the search for a
// player they lost, flanking routes, and how a hit guard reacts.

#include <gtest/gtest.h>

#include <algorithm>

#include "GuardFixture.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Weapon.h"

namespace {

using fps::Awareness;
using State = fps::EnemyAI::State;
using fps_testing::Guards;
using fps_testing::kStep;

// Each test places its own walls, player and guards on the ground and squad that SetUp builds, and
// time passes only when a frame is run. The squad lasts for the whole test, so tests that loop
// over cases destroy the player and guards and run a frame before the next case.
class Awareness_ : public Guards {
 protected:
  // Runs frames until `done` holds or `most` seconds pass; the seconds it took, or -1.
  template <class Done>
  float RunUntil(Done done, float most) {
    // The condition is checked before each frame, so one that already holds gives 0 with no frame
    // run, and a timeout gives -1. Callers asserting a result above 0 therefore rule out both. A
    // condition that first holds after the last frame counts as a timeout.
    for (float t = 0.0f; t < most; t += kStep) {
      if (done()) return t;
      engine.Frame(kStep);
    }
    return -1.0f;
  }

  // Takes the first weapon found in the rig and activates its object, so a test can fire it
  // directly without going through the player's input. The rig must hold at least one weapon, as
  // front() on an empty list is undefined; SpawnPlayer asks for four by default.
  fps::Weapon& Rifle(fps::Player& player) {
    fps::Weapon& gun = *player.gameObject().GetComponentsInChildren<fps::Weapon>(true).front();
    gun.gameObject().SetActive(true);
    return gun;
  }

  // Deals 10 damage, against the 500 that Kill deals, so the guard lives to react. The guard's
  // object must carry a damage receiver, since the pointer is used unchecked.
  static void Hit(fps::EnemyAI& guard, fps::BodyPart part, const glm::vec3& from) {
    fps::DamageInfo hit;
    hit.amount = 10.0f;
    hit.attackerPosition = from;
    hit.dealtByPlayer = true;
    hit.part = part;
    guard.GetComponent<fps::CharacterDamageReceiver>()->ApplyDamage(hit);
  }
};

TEST_F(Awareness_, SightTakesLongerFarOffCrouchedAndAtTheConeEdgeAndLessAgainstAMovingPlayer) {
  struct Case {
    const char* what;
    glm::vec3 player;
    bool crouched = false;
    bool moving = false;
    float seconds = 0.0f;
  };
  // The last four cases share one distance, so each differs from the plain 90 m case in a single
  // respect: (69, 58) is about 90.1 m away but 50 degrees off the guard's forward axis. The array
  // is not const because each run writes its time back into its case.
  Case cases[] = {
      {"standing 20 m ahead", {0, 0, 20}},
      {"standing 90 m ahead", {0, 0, 90}},
      {"crouched 90 m ahead", {0, 0, 90}, true},
      {"walking 90 m ahead", {0, 0, 90}, false, true},
      {"standing 90 m out, near the cone's edge", {69, 0, 58}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    fps::Player& player = SpawnPlayer(c.player);
    player.movement->SetCrouched(c.crouched);
    fps::EnemyAI& guard = Guard({0, 0, 0});
    int frame = 0;
    c.seconds = RunUntil(
        [&] {
          // The direction flips every 64 frames, which is one second at this step: the first
          // second goes towards -x, the next back towards +x. The player thus stays near the 90 m
          // mark, and the gain comes from motion, not from a shorter range.
          if (c.moving)  // strafing to and fro at walking pace
            player.movement->MoveBy({player.movement->StepLength(kStep) * ((frame++ / 64) % 2 ? 1.0f : -1.0f), 0, 0});
          return guard.awareness() == Awareness::Alerted;
        },
        20.0f);
    // A timeout returns -1 and so fails here too, before it could pass for a very quick sighting
    // in the comparisons below.
    EXPECT_GT(c.seconds, 0.3f) << "one look is not a sight";
    EXPECT_TRUE(squad->everSpotted());
    engine.Destroy(player.gameObject());
    engine.Destroy(guard.gameObject());
    engine.Frame(kStep);
  }
  // The names bind by position, so they must keep the order of the rows in the array above.
  const auto& [near, far, crouched, walking, edge] = cases;
  EXPECT_LT(near.seconds, far.seconds);
  EXPECT_GT(crouched.seconds, far.seconds * 1.5f);
  EXPECT_LT(walking.seconds, far.seconds);
  EXPECT_GT(edge.seconds, far.seconds);
}

TEST_F(Awareness_, AGlimpseMakesAGuardSuspiciousAndTheSuspicionLapsesBackToItsPost) {
  fps::Player& player = SpawnPlayer({30, 0, 52});  // 30 degrees right of where the guard looks
  fps::EnemyAI& guard = Guard({0, 0, 0});
  guard.suspicionTime = 2.0f;
  ASSERT_GT(RunUntil([&] { return guard.state() == State::Suspicious; }, 5.0f), 0.0f);
  const glm::vec3 toPlayer = glm::normalize(player.transform().position() - guard.transform().position());
  // A dot product above 0.99 between unit vectors means the guard faces within about 8 degrees of
  // the player, against the 30 it started with.
  EXPECT_GT(glm::dot(guard.transform().forward(), toPlayer), 0.99f) << "it turns to look";

  // The wall spans x -40 to 40 at z 8, and the line from the guard to the player crosses it near x
  // 4.6.
  AddBox({0, 0, 8}, {80, 6, 1});  // the player slips out of view
  Run(1.0f);
  EXPECT_EQ(guard.awareness(), Awareness::Suspicious);
  EXPECT_GT(guard.transform().position().z, 0.5f) << "it walks to check";
  // Eight seconds leave room for the 2 s suspicion to run out and for the walk back.
  Run(8.0f);
  EXPECT_EQ(guard.awareness(), Awareness::Unaware);
  EXPECT_LT(glm::length(guard.transform().position() - guard.post()), 0.6f) << "back at its post";
}

TEST_F(Awareness_, AShotIsHeardOnlyWithinItsReportAndRevealsTheShootersAreaNotHisSpot) {
  struct Case {
    const char* what;
    float report;
    bool heard;
  };
  // The guard stands 60 m from the shot, beyond the first report and within the second; nothing
  // else differs between the cases.
  const Case cases[] = {{"suppressed", 40.0f, false}, {"unsuppressed", 250.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject& wall = AddBox({0, 0, 10}, {60, 6, 1});  // nobody sees anybody
    fps::Player& player = SpawnPlayer({0, 0, 0});
    fps::EnemyAI& guard = Guard({0, 0, 60}, 0);  // facing away, well within its own hearing
    Run(0.5f);
    fps::Weapon& rifle = Rifle(player);
    rifle.reportRange = c.report;
    // Without this check, a rifle that failed to fire would pass the suppressed case, where the
    // guard is expected to stay unaware.
    ASSERT_TRUE(rifle.Fire().fired());
    Run(0.5f);
    EXPECT_EQ(guard.awareness(), c.heard ? Awareness::Suspicious : Awareness::Unaware);
    if (c.heard) {
      ASSERT_TRUE(guard.checkPoint().has_value());
      // The shot came from the origin, so the length of the check point's x and z is itself the
      // error of the guess. The limit is 0.15 * 60 = 9 m, plus a centimetre for rounding.
      const float off = glm::length(glm::vec3(guard.checkPoint()->x, 0, guard.checkPoint()->z));
      EXPECT_GT(off, 0.01f) << "not the exact spot";
      EXPECT_LE(off, 9.01f) << "but within 15% of the 60 m to the shot";
    }
    engine.Destroy(player.gameObject());
    engine.Destroy(guard.gameObject());
    engine.Destroy(wall);
    engine.Frame(kStep);
  }
}

TEST_F(Awareness_, AKillSeenAlertsAGuardWhileOneLookingAwayNeitherSeesNorHearsIt) {
  AddBox({0, 0, 10}, {80, 6, 1});  // the shooter is out of everyone's sight
  SpawnPlayer({0, 0, 0});
  fps::EnemyAI& victim = Guard({0, 0, 60}, 0);
  fps::EnemyAI& watching = Guard({0, 0, 100}, 180);  // 40 m off, looking at him
  // This guard is nearer to the victim than the watching one, so distance cannot explain why it
  // stays unaware; only its facing can.
  fps::EnemyAI& away = Guard({10, 0, 95}, 0);        // 36 m off, looking elsewhere
  Run(0.5f);
  Kill(victim);
  Run(0.5f);
  EXPECT_EQ(watching.awareness(), Awareness::Alerted);
  EXPECT_EQ(away.awareness(), Awareness::Unaware);
  // The alarm is up, but nobody has laid eyes on the shooter behind his wall.
  EXPECT_EQ(squad->alarm(), fps::Alarm::Spotted);
  Run(3.0f);
  EXPECT_FALSE(squad->everSpotted());
}

TEST_F(Awareness_, AFallenComradeInViewIsFoundButNotOneBehindAWall) {
  AddBox({0, 0, 10}, {80, 6, 1});
  SpawnPlayer({0, 0, 0});
  fps::EnemyAI& victim = Guard({0, 0, 60}, 0);
  Run(0.5f);
  Kill(victim);
  Run(0.5f);
  // Two guards come by after the fall, 28 m from the body: too far to have heard it.
  AddBox({20, 0, 67}, {1, 4, 14});
  // Both guards are spawned after the kill, so neither can have seen it happen and only the body
  // is left to notice.
  fps::EnemyAI& finder = Guard({0, 0, 88}, 180);
  // Yaw 270 looks along -x, and the body lies about 23 degrees off that line. The sight line
  // crosses x 20 near z 68.5, inside the wall's span of z 60 to 74.
  fps::EnemyAI& blind = Guard({26, 0, 71}, 270);  // looking at the body through a wall
  Run(1.0f);
  EXPECT_EQ(finder.awareness(), Awareness::Suspicious);
  ASSERT_TRUE(finder.checkPoint().has_value());
  // Unlike a shot that is only heard, a body in view gives its own position, hence the tight half
  // metre.
  EXPECT_LT(glm::length(*finder.checkPoint() - glm::vec3(0, 0, 60)), 0.5f);
  EXPECT_EQ(blind.awareness(), Awareness::Unaware);
}

TEST_F(Awareness_, APatrolMissesAComradeFromAPostNearItsRoute) {
  AddBox({0, 0, 10}, {200, 6, 1});
  SpawnPlayer({0, 0, 0});
  fps::EnemyAI& comrade = Guard({30, 0, 60}, 0);
  comrade.GetComponent<fps::CharacterDamageReceiver>()->bodyRemoveTime = 0.0f;  // no body to find
  AddBox({40, 0, 60}, {1, 6, 40});                                              // it never sees the comrade fall
  // Its route is about 45 m long, some 4.5 s at 10 m/s, which fits within the 10 s allowed below.
  fps::EnemyAI& passing = Guard({70, 0, 20}, 0);  // walks to within 20 m of the comrade's post
  passing.patrol = {{50, 0, 60}};
  passing.patrolSpeed = 10.0f;
  fps::EnemyAI& elsewhere = Guard({-70, 0, 20}, 0);  // walks nowhere near it
  elsewhere.patrol = {{-70, 0, 60}};
  elsewhere.patrolSpeed = 10.0f;
  Run(0.5f);
  Kill(comrade);
  glm::vec3 checked{0.0f};
  EXPECT_GT(RunUntil(
                [&] {
                  // The check point is copied before the state is tested, so the value from the
                  // very check that ends the run is kept.
                  if (passing.checkPoint()) checked = *passing.checkPoint();
                  return passing.awareness() == Awareness::Suspicious;
                },
                10.0f),
            1.0f)
      << "not before it reaches its patrol point";
  EXPECT_LT(glm::length(checked - glm::vec3(30, 0, 60)), 0.5f) << "it goes to look at the empty post";
  EXPECT_EQ(elsewhere.awareness(), Awareness::Unaware);
}

TEST_F(Awareness_, AGuardThatLostThePlayerSearchesFromWhereHeWasSeenThenGoesBack) {
  SpawnPlayer({0, 0, 0});
  fps::EnemyAI& guard = Guard({0, 0, 40}, 180);
  guard.searchAfter = 3.0f;
  guard.searchTime = 6.0f;
  guard.suspicionTime = 2.0f;
  // This delay outlasts the whole test, so the guard's walk towards the player below belongs to
  // the search and not to an advance.
  guard.advanceAfter = 1000.0f;
  guard.moveSpeed = guard.patrolSpeed = 10.0f;
  ASSERT_GT(RunUntil([&] { return guard.alerted(); }, 6.0f), 0.0f);
  AddBox({0, 0, 5}, {200, 6, 1});  // the player drops out of sight
  EXPECT_GT(RunUntil([&] { return guard.state() == State::Searching; }, 5.0f), 2.5f);
  // Three seconds fall inside the 6 s search, and the four that follow end it at 7 s. The last 20
  // s cover the 2 s suspicion and the walk home at 10 m/s.
  Run(3.0f);
  EXPECT_EQ(guard.awareness(), Awareness::Searching);
  EXPECT_LT(guard.transform().position().z, 20.0f) << "it went to where it last saw him";
  Run(4.0f);
  EXPECT_EQ(guard.awareness(), Awareness::Suspicious) << "the search is over";
  Run(20.0f);
  EXPECT_EQ(guard.awareness(), Awareness::Unaware);
  EXPECT_LT(glm::length(guard.transform().position() - guard.post()), 1.0f) << "back at its post";
}

TEST_F(Awareness_, AWardenRunsToHisAlarmPostAtAShoutAndHoldsItWhileHisComradeComesOn) {
  SpawnPlayer({0, 0, 0});
  AddBox({0, 0, 5}, {200, 6, 1});  // neither sees the player
  fps::EnemyAI& comrade = Guard({-5, 0, 40}, 180);
  fps::EnemyAI& warden = Guard({5, 0, 45}, 180);
  const glm::vec3 hostageSide{12, 0, 50};
  warden.alarmPost = hostageSide;
  for (fps::EnemyAI* guard : {&comrade, &warden}) {
    guard->advanceAfter = 1.0f;
    guard->searchAfter = 3.0f;
    // Without damage the player survives the long run, however often he is shot at.
    guard->GetComponent<fps::EnemyAttack>()->damage = 0.0f;
  }
  Run(2.0f);
  EXPECT_EQ(warden.awareness(), Awareness::Unaware) << "no alarm yet: he keeps his post";
  // Only the comrade is told of the player, so any alert in the warden has to come through the
  // comrade.
  comrade.Notice({0, 0, 0});
  ASSERT_GT(RunUntil([&] { return warden.alerted(); }, 4.0f), 0.0f) << "the comrade's shout alerted him";
  // This far outlasts the 1 s advance and 3 s search delays given to both guards, so a warden who
  // followed them like his comrade would have left his post or stopped being alerted.
  Run(20.0f);
  EXPECT_EQ(warden.awareness(), Awareness::Alerted);
  EXPECT_LT(glm::length(warden.transform().position() - hostageSide), 0.1f) << "he holds beside the hostage";
  EXPECT_GT(glm::length(comrade.transform().position() - comrade.post()), 10.0f) << "the comrade left his post";
}

TEST_F(Awareness_, AnAdvancingGuardFlanksAlongTheSquadsRouteInsteadOfWalkingIntoTheWall) {
  struct Case {
    const char* what;
    bool route;
    // Both start values give way to the first real measurement: the guard begins at x 0, and any
    // distance is below 1e9.
    float widest = 0.0f;   // farthest east it went
    float closest = 1e9f;  // to the player
  };
  Case cases[] = {{"with a route round the wall", true}, {"straight", false}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject& wall = AddBox({0, 0, 10}, {30, 6, 1});
    fps::Player& player = SpawnPlayer({0, 0, 0});
    squad->flankRoutes.clear();
    // The first route begins 25 m from the guard and the second about 78 m away on the west side,
    // so reaching x 24 shows that the nearer was chosen. Clearing first matters because both cases
    // share one squad.
    if (c.route) squad->flankRoutes = {{{25, 0, 40}, {25, 0, 0}}, {{-60, 0, 90}, {-60, 0, 0}}};
    fps::EnemyAI& guard = Guard({0, 0, 40}, 180);
    guard.advanceAfter = 0.5f;
    guard.searchAfter = 1000.0f;
    guard.GetComponent<fps::EnemyAttack>()->damage = 0.0f;
    guard.Notice(player.transform().position());
    // 64 * 40 frames are 40 s, and the extremes are taken after every frame so that a brief
    // approach is not missed.
    for (int frame = 0; frame < 64 * 40; ++frame) {
      engine.Frame(kStep);
      c.widest = std::max(c.widest, guard.transform().position().x);
      c.closest = std::min(c.closest, glm::length(guard.transform().position() - player.transform().position()));
    }
    engine.Destroy(player.gameObject());
    engine.Destroy(guard.gameObject());
    engine.Destroy(wall);
    engine.Frame(kStep);
  }
  EXPECT_GT(cases[0].widest, 24.0f) << "it took the nearer route";
  EXPECT_LT(cases[0].closest, 2.0f) << "and came round to the player";
  EXPECT_LT(cases[1].widest, 1.0f);
  EXPECT_GT(cases[1].closest, 8.0f) << "the wall stopped it";
}

TEST_F(Awareness_, ABodyHitStaggersALegHitSlowsAndAWoundedGuardCrouchesAndCallsForHelp) {
  struct Case {
    fps::BodyPart part;
    bool staggers;
    bool slows;
  };
  const Case cases[] = {{fps::BodyPart::Body, true, false}, {fps::BodyPart::Leg, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part == fps::BodyPart::Leg ? "leg" : "body");
    engine::GameObject& wall = AddBox({0, 0, 10}, {400, 6, 1});
    fps::Player& player = SpawnPlayer({0, 0, 0});
    // The cover lies 100 m along +x, far enough that the guard is still running during every
    // measurement, and x alone gives the distance covered. The search range is raised to 200 m so
    // that the point is within it.
    squad->SetCoverPoints({{100, 0, 40}});
    squad->coverSearchRange = 200.0f;
    fps::EnemyAI& guard = Guard({0, 0, 40}, 0);
    fps::EnemyAI& nearby = Guard({0, 0, 90}, 0);      // 50 m off: beyond a shout, within a call for help
    fps::EnemyAI& faraway = Guard({0, 0, -30}, 180);  // 70 m off, beyond the call
    guard.Notice(player.transform().position());
    ASSERT_GT(RunUntil([&] { return guard.state() == State::TakingCover; }, 3.0f), 0.0f);
    const float before = guard.transform().position().x;
    Run(1.0f);
    const float running = guard.transform().position().x - before;
    ASSERT_GT(running, 2.5f);

    const float eye = guard.eye().y;
    Hit(guard, c.part, player.transform().position());
    EXPECT_EQ(guard.staggered(), c.staggers);
    const float hitAt = guard.transform().position().x;
    Run(0.5f);
    // Exact equality is meant: a staggered guard must not move at all in this half second, while
    // one hit in the leg must have moved.
    EXPECT_EQ(guard.transform().position().x == hitAt, c.staggers) << "a staggered guard stands reeling";
    // This second lets the stagger pass, so the next one measures a steady pace comparable with
    // the run before the hit.
    Run(1.0f);
    const float from = guard.transform().position().x;
    Run(1.0f);
    const float after = guard.transform().position().x - from;
    if (c.slows)
      EXPECT_NEAR(after, running * guard.legSlowFactor, 0.2f);
    else
      EXPECT_NEAR(after, running, 0.2f);
    EXPECT_TRUE(guard.wounded());
    // The ground is flat, so the eye's drop in world height equals the difference between the two
    // eye heights.
    EXPECT_NEAR(guard.eye().y, eye - (guard.eyeHeight - guard.woundedEyeHeight), 1e-4f) << "crouched";
    EXPECT_EQ(nearby.awareness(), Awareness::Alerted) << "it came at the call for help";
    EXPECT_EQ(faraway.awareness(), Awareness::Unaware);
    for (auto* object : {&player.gameObject(), &guard.gameObject(), &nearby.gameObject(), &faraway.gameObject(), &wall})
      engine.Destroy(*object);
    engine.Frame(kStep);
  }
}

}  // namespace
