// Enemies sleep until switched on; then, alerted, they close in, hurt the player at intervals
// and die once.

#include <gtest/gtest.h>

#include "FpsFixture.h"
#include "platform/fps/BodyPartDamageReceiver.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/Vitals.h"

namespace {

using fps_testing::Arena;

// Follows an enemy from sleep to death by running the arena for set times and reading distances
// and hit points. Spawned enemies start with their AI, damage receiver and attack switched off, so
// each test first enables the three together through this helper. Before that an enemy neither
// moves, strikes nor takes damage. Damage goes to the character's receiver either directly or
// through a body part that passes it up, and the receiver's events tell the test what arrived.
void WakeUp(engine::GameObject& enemy) {
  enemy.GetComponent<fps::EnemyAI>()->SetEnabled(true);
  enemy.GetComponent<fps::CharacterDamageReceiver>()->SetEnabled(true);
  enemy.GetComponent<fps::EnemyAttack>()->SetEnabled(true);
}

float DistanceToPlayer(engine::GameObject& enemy, fps::Player& player) {
  return glm::length(enemy.transform().position() - player.transform().position());
}

TEST_F(Arena, AnEnemyClosesInOnlyOnceSwitchedOnAndAlerted) {
  fps::Player& player = SpawnPlayer();
  engine::GameObject& enemy = SpawnEnemy(glm::vec3(10.0f, 0.0f, 0.0f));
  auto& ai = *enemy.GetComponent<fps::EnemyAI>();
  ai.alertOnStart = true;
  ai.reactionTime = 0.0f;
  ai.advanceAfter = 0.0f;
  ai.sightRange = 0.0f;  // it never has the player in sight, so it comes to find them
  Run(2.0f);
  EXPECT_FLOAT_EQ(DistanceToPlayer(enemy, player), 10.0f);

  WakeUp(enemy);
  Run(1.0f);  // 3 m/s, after a frame or two of getting its bearings
  // One second at 3 m/s takes 10 m down to 7 m; the 0.2 m of slack is about 0.07 s of walking.
  EXPECT_NEAR(DistanceToPlayer(enemy, player), 7.0f, 0.2f);
  // The 8.5 m to the stopping distance take just under 3 s, so the extra time shows that it stays
  // there and comes no nearer.
  Run(5.0f);
  EXPECT_NEAR(DistanceToPlayer(enemy, player), 1.5f, 1e-3f);  // stops at its stopping distance
}

TEST_F(Arena, AnEnemyInReachHurtsThePlayerEveryIntervalOnceSwitchedOn) {
  fps::Player& player = SpawnPlayer();
  engine::GameObject& enemy = SpawnEnemy(glm::vec3(2.0f, 0.0f, 0.0f));  // within the 2.5 m reach
  Run(3.0f);
  EXPECT_FLOAT_EQ(player.vitals->hitPoints, 100.0f);

  WakeUp(enemy);
  Run(1.4f);
  EXPECT_FLOAT_EQ(player.vitals->hitPoints, 100.0f);  // the first blow comes one interval in
  // 1.6 s after waking there has been one blow of 10, and at 3.1 s there have been two, which
  // brackets the interval from both sides.
  Run(0.2f);
  EXPECT_FLOAT_EQ(player.vitals->hitPoints, 90.0f);
  EXPECT_TRUE(player.vitals->lastHitWasMelee);
  Run(1.5f);
  EXPECT_FLOAT_EQ(player.vitals->hitPoints, 80.0f);
  EXPECT_EQ(enemy.GetComponent<fps::EnemyAttack>()->attacksMade, 2);
}

TEST_F(Arena, ACharacterDiesOnceAndStopsItsAIAndAttack) {
  SpawnPlayer();
  engine::GameObject& enemy = SpawnEnemy(glm::vec3(2.0f, 0.0f, 0.0f));
  auto& receiver = *enemy.GetComponent<fps::CharacterDamageReceiver>();
  int deaths = 0;
  receiver.onDeath.AddListener([&] { ++deaths; });

  receiver.ApplyDamage(500.0f, {}, {}, {}, true, false);
  EXPECT_FLOAT_EQ(receiver.hitPoints, 100.0f);  // asleep: no damage

  WakeUp(enemy);
  // 60 of 100 leaves 40: damage counts now that the receiver is enabled, but it is not yet fatal.
  receiver.ApplyDamage(60.0f, glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f), {}, true, false);
  EXPECT_EQ(deaths, 0);
  receiver.ApplyDamage(200.0f, glm::vec3(0.0f), glm::vec3(5.0f, 0.0f, 0.0f), {}, false, true, {}, 0.0f);
  // The same fatal hit again on a character already dead must not raise the death event a second
  // time.
  receiver.ApplyDamage(200.0f, glm::vec3(0.0f), glm::vec3(5.0f, 0.0f, 0.0f), {}, false, true, {}, 0.0f);
  EXPECT_TRUE(receiver.dead);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(enemy.GetComponent<fps::EnemyAI>()->enabled());
  EXPECT_FALSE(enemy.GetComponent<fps::EnemyAttack>()->enabled());

  // A handle rather than a reference, since the object is expected to be destroyed during the run
  // below.
  engine::Ref<engine::GameObject> body(enemy);
  Run(receiver.bodyRemoveTime + 0.1f);
  EXPECT_FALSE(body);
}

TEST_F(Arena, ABodyPartHandsItsHitsToItsCharacter) {
  engine::GameObject& enemy = SpawnEnemy(glm::vec3(0.0f));
  WakeUp(enemy);
  auto& receiver = *enemy.GetComponent<fps::CharacterDamageReceiver>();
  engine::GameObject& head = enemy.CreateChild("Head");
  auto& part = head.AddComponent<fps::BodyPartDamageReceiver>();  // finds its character above it
  part.damageMultiplier = 2.0f;
  fps::DamageInfo seen;
  receiver.onDamaged.AddListener([&](const fps::DamageInfo& info) { seen = info; });
  int deaths = 0;
  receiver.onDeath.AddListener([&] { ++deaths; });

  part.ApplyDamage(30.0f, glm::vec3(0.0f), glm::vec3(4.0f, 0.0f, 0.0f), {}, false, true);
  // The part doubles 30 to 60 before handing it on, which leaves 40 of 100.
  EXPECT_FLOAT_EQ(receiver.hitPoints, 40.0f);
  EXPECT_TRUE(seen.isExplosion);
  EXPECT_EQ(seen.attackerPosition, glm::vec3(4.0f, 0.0f, 0.0f));
  // The report names the head that was struck, not the character that owns the hit points.
  EXPECT_EQ(seen.hitBody.get(), &head);

  part.ApplyDamage(30.0f, glm::vec3(0.0f), glm::vec3(0.0f), {}, true, false);
  // The hit before this one already took the last 40 points with its 60, so this one lands on a
  // dead character and must not count as another death.
  part.ApplyDamage(30.0f, glm::vec3(0.0f), glm::vec3(0.0f), {}, true, false);
  EXPECT_EQ(deaths, 1);
}

}  // namespace
