// The player's hit points: damage without an attacker, and a death reported once.

#include <gtest/gtest.h>

#include "FpsFixture.h"
#include "platform/fps/Vitals.h"

namespace {

using fps_testing::Arena;

TEST_F(Arena, PlayerDiesOnceHoweverMuchMoreDamageComes) {
  fps::Player& player = SpawnPlayer();
  fps::Vitals& vitals = *player.vitals;
  int deaths = 0;
  // The listener hits the player again while the death event is still being raised. If the player
  // were marked dead only after the event, that hit would raise it again from inside itself.
  vitals.onDeath.AddListener([&] {
    ++deaths;
    player.ApplyDamage(50.0f, false);  // a hit landing inside the death report
  });

  player.ApplyDamage(60.0f, true);
  EXPECT_FLOAT_EQ(vitals.hitPoints, 40.0f);
  EXPECT_TRUE(vitals.lastHitWasMelee);
  EXPECT_EQ(deaths, 0);

  // With 40 points left, the first of these hits kills and the second lands on a dead player. Hit
  // points stop at 0 instead of going to -20 and then -80.
  player.ApplyDamage(60.0f, false);
  player.ApplyDamage(60.0f, false);
  EXPECT_TRUE(vitals.dead);
  EXPECT_FLOAT_EQ(vitals.hitPoints, 0.0f);
  EXPECT_EQ(deaths, 1);
}

TEST_F(Arena, NoDamageOrNegativeDamageChangesNothing) {
  fps::Player& player = SpawnPlayer();
  player.ApplyDamage(0.0f, false);
  // Plain subtraction would heal here: 100 - (-30) = 130.
  player.ApplyDamage(-30.0f, false);
  EXPECT_FLOAT_EQ(player.vitals->hitPoints, 100.0f);
}

TEST_F(Arena, ThePlayerIsFoundSceneWideTaggedAndOnItsLayer) {
  fps::Player& spawned = SpawnPlayer(glm::vec3(3.0f, 0.0f, 4.0f));
  fps::Player* found = engine.FindFirstActive<fps::Player>();
  ASSERT_EQ(found, &spawned);
  EXPECT_EQ(found->gameObject().tag, "Player");
  EXPECT_EQ(found->gameObject().layer, 11);
  EXPECT_EQ(found->gameObject().transform().position(), glm::vec3(3.0f, 0.0f, 4.0f));
}

}  // namespace
