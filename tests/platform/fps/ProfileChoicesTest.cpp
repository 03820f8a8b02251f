// The framework reads two more of the player's choices: the character's health and armour at
// spawn, and the difficulty on the guards' aim and damage. Stored values out of range play as
// the defaults.

#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "FpsFixture.h"
#include "platform/fps/Difficulty.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/Vitals.h"

namespace {

// The expected loss is 40 * (1 - armour): armour of 0.25 lets 30 through, and 0.5 lets 20 through.
struct CharacterCase {
  std::optional<int> stored;  // empty: nothing stored
  float health;
  float damageTaken;  // of a 40-point hit
};

class CharacterChoice : public fps_testing::Arena, public testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterChoice, TheStoredCharactersHealthAndArmourApplyAtSpawn) {
  const CharacterCase& c = GetParam();
  if (c.stored) engine.store().SetInt("CurrentlySelectedPlayer", *c.stored);
  fps::Player& player = SpawnPlayer();
  // The table is filled after the spawn but before the frame below, so the stored index has to be
  // applied to it no earlier than that frame. Checking before the frame would miss the choice.
  player.vitals->characters = {{110.0f, 0.25f}, {150.0f, 0.5f}};
  engine.Frame(fps_testing::kStep);
  EXPECT_FLOAT_EQ(player.vitals->maxHitPoints, c.health);
  EXPECT_FLOAT_EQ(player.vitals->hitPoints, c.health);
  player.vitals->ApplyDamage(40.0f, false);
  EXPECT_FLOAT_EQ(c.health - player.vitals->hitPoints, c.damageTaken);
}

// With two characters listed, only 0 and 1 are valid indexes. 2 is the first past the end, and it,
// -1 and the largest int must all give character 0, just as an empty store does, without reading
// outside the table.
INSTANTIATE_TEST_SUITE_P(StoredIndex, CharacterChoice,
                         testing::Values(CharacterCase{std::nullopt, 110, 30}, CharacterCase{0, 110, 30},
                                         CharacterCase{1, 150, 20}, CharacterCase{2, 110, 30},
                                         CharacterCase{-1, 110, 30}, CharacterCase{2147483647, 110, 30}),
                         testing_support::CaseNumber());

TEST(Difficulty, EasyToImpossibleRaiseTheFactorAndAnythingElsePlaysAsMedium) {
  EXPECT_LT(fps::DifficultyFactor(0), fps::DifficultyFactor(1));
  EXPECT_FLOAT_EQ(fps::DifficultyFactor(1), 1.0f);
  EXPECT_LT(fps::DifficultyFactor(1), fps::DifficultyFactor(2));
  EXPECT_LT(fps::DifficultyFactor(2), fps::DifficultyFactor(3));
  // -1 and 4 sit just outside the valid range of 0 to 3, and the other two are the limits of a
  // 32-bit int.
  for (long long outside : {-1LL, 4LL, 2147483647LL, -2147483648LL})
    EXPECT_FLOAT_EQ(fps::DifficultyFactor(outside), 1.0f) << outside;
}

using GuardDifficulty = fps_testing::Arena;

TEST_F(GuardDifficulty, AGuardsAttackTakesTheStoredDifficulty) {
  // The expected factors for 0 and 3 come from the function itself, so retuning them does not
  // break this test. Only the fallback for 9 is pinned, at 1.0.
  for (const auto& [stored, factor] :
       {std::pair{0, fps::DifficultyFactor(0)}, std::pair{3, fps::DifficultyFactor(3)}, std::pair{9, 1.0f}}) {
    // The choice is stored before the guard is spawned, enabled and given a frame. Each pass
    // spawns a fresh guard, so no factor is carried over from the last one.
    engine.store().SetInt("GameDifficulty", stored);
    engine::GameObject& guard = SpawnEnemy(glm::vec3(0.0f, 0.0f, 50.0f));
    guard.GetComponent<fps::EnemyAttack>()->SetEnabled(true);  // the mission wakes it
    engine.Frame(fps_testing::kStep);
    EXPECT_FLOAT_EQ(guard.GetComponent<fps::EnemyAttack>()->difficulty, factor) << "stored " << stored;
  }
}

}  // namespace
