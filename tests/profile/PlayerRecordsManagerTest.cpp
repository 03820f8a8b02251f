// The profile: what a fresh store reads, which key every operation uses, what the first run
// writes, and how cash and kill counts add up.

#include <climits>
#include <memory>

#include <gtest/gtest.h>

#include "FaultyStore.h"
#include "ProfileTables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryStore.h"
#include "profile/PlayerRecordsManager.h"

using P = PlayerRecordsManager;

namespace {

// Builds services with only the store filled in, and everything else is left as EngineServices
// sets it up. Ownership passes to the returned services, so a test that wants to look into the
// store later must take its own reference first.
engine::EngineServices WithStore(std::unique_ptr<engine::KeyValueStore> store) {
  engine::EngineServices services;
  services.store = std::move(store);
  return services;
}

// The order of the members matters, as they are initialised from top to bottom. The reference is
// bound while the pointer still owns the store, and only then does the engine take it over; moving
// the pointer does not move the store itself. The tests can thus read and write behind the
// profile's back, while P works on the same store. After construction the pointer is null, so use
// the reference.
class ProfileTest : public testing::Test {
 protected:
  std::unique_ptr<engine::MemoryStore> owned = std::make_unique<engine::MemoryStore>();
  engine::MemoryStore& store = *owned;
  engine::Engine engine{WithStore(std::move(owned))};
};

// Compares the whole store, in both directions: each expected key must be present with the same
// type and value, and then no further key may exist. The type is asserted before std::get, which
// would throw on the other alternative. A failed ASSERT leaves this helper only; the calling test
// goes on.
void ExpectStoreHolds(const engine::MemoryStore& store, const StoredProfile& expected) {
  for (const auto& [key, value] : expected) {
    SCOPED_TRACE(key);
    auto it = store.entries().find(key);
    ASSERT_NE(it, store.entries().end()) << "missing";
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      ASSERT_TRUE(std::holds_alternative<std::int32_t>(it->second)) << "stored as a string";
      EXPECT_EQ(std::get<std::int32_t>(it->second), *number);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(it->second)) << "stored as an integer";
      EXPECT_EQ(std::get<std::string>(it->second), std::get<std::string>(value));
    }
  }
  // The loop above cannot see a write to a wrong extra key or a leftover from an earlier profile;
  // this one can.
  for (const auto& [key, value] : store.entries()) EXPECT_TRUE(expected.contains(key)) << "unexpected key " << key;
}

// One row of the table below: plain function pointers, so a single loop can put every accessor
// pair through the same checks.
struct IntegerValue {
  const char* key;  // the text on disk, typed out here on purpose
  std::int32_t (*get)();
  void (*set)(std::int32_t);
};

// The key cannot always be told from the method's name: the character choice lives under
// "CurrentlySelectedPlayer" and the tutorials under "SwipeTut". Changing a key here to make a test
// pass would mean that existing profiles lose that value.
const IntegerValue kIntegerValues[] = {
    {"FirstRun2", P::GetFirstRun, P::SetFirstRun},
    {"IsGDPRSet", P::GetIsGDPRSet, P::SetIsGDPRSet},
    {"GDPRValue", P::GetGDPRValue, P::SetGDPRValue},
    {"AmbientSound", P::GetAmbientSound, P::SetAmbientSound},
    {"AmbientMusic", P::GetAmbientMusic, P::SetAmbientMusic},
    {"AmbientColor", P::GetAmbientColor, P::SetAmbientColor},
    {"Quality", P::GetQuality, P::SetQuality},
    {"Resolution", P::GetResolution, P::SetResolution},
    {"GameDifficulty", P::GetGameDifficulty, P::SetGameDifficulty},
    {"IsPlayerNameSet", P::GetIsPlayerNameSet, P::SetIsPlayerNameSet},
    {"Cash", P::GetCash, P::SetCash},  // adds, so on an empty store it stores the value
    {"TotalEnemyKilled", P::GetTotalEnemyKilled, P::SetTotalEnemyKilled},
    {"EnemyKilled", P::GetEnemyKilled, P::SetEnemyKilled},
    {"LevelsOfStory_One", P::GetLevelsOfStory_One, P::SetLevelsOfStory_One},
    {"LevelsOfStory_Two", P::GetLevelsOfStory_Two, P::SetLevelsOfStory_Two},
    {"Map", P::GetMap, P::SetSMap},
    {"GameMode", P::GetGameMode, P::SetGameMode},
    {"CurrentLevelOfStoryOne", P::GetCurrentLevelOfStoryOne, P::SetCurrentLevelOfStoryOne},
    {"CurrentLevelOfStoryTwo", P::GetCurrentLevelOfStoryTwo, P::SetCurrentLevelOfStoryTwo},
    {"NightMode", P::GetNightMode, P::SetNightMode},
    {"CurrentlySelectedGun", P::GetCurrentlySelectedGun, P::SetCurrentlySelectedGun},
    {"CurrentlySelectedPlayer", P::GetCurrentlySelectedCharacter, P::SetCurrentlySelectedCharacter},
    {"CurrentlySelectedSkin", P::GetCurrentlySelectedSkinPref, P::SetCurrentlySelectedSkinPref},
    {"RateGame", P::GetRateGame, P::SetRateGame},
    {"Sensitivity", P::GetSensitivity, P::SetSensitivity},
    {"SwipeTut", P::GetTutorials, P::SetTutorials},
    {"Next", P::GetNext, P::SetNext},
    {"Energy", P::GetEnergy, P::SetEnergy},
};

// Each row starts from an emptied store. Without that, the -12 left under the row before would be
// reported as an unexpected key.
TEST_F(ProfileTest, EveryIntegerReadsZeroWhenAbsentAndLivesUnderItsOwnKey) {
  for (const auto& value : kIntegerValues) {
    SCOPED_TRACE(value.key);
    store.DeleteAll();
    EXPECT_EQ(value.get(), 0);
    EXPECT_FALSE(P::IsFlagSet(value.get()));
    // On an empty store the adding writers give 0 + 7 = 7, so they pass the same check as those
    // that replace the value.
    value.set(7);
    ExpectStoreHolds(store, {{value.key, 7}});
    EXPECT_EQ(value.get(), 7);
    // Written past the profile's own setter, so a reader that kept a copy would still answer 7.
    // The negative number also shows that readers do not clamp.
    store.SetInt(value.key, -12);  // the reader goes to the store every time
    EXPECT_EQ(value.get(), -12);
  }
}

// The two absent values differ: no name reads as empty text, but no chest time reads as "0", which
// still parses as a number. The tick count is text because 638400000000000000 is far beyond a
// 32-bit integer.
TEST_F(ProfileTest, StringsReadTheirAbsentValueAndLiveUnderTheirOwnKey) {
  EXPECT_EQ(P::GetPlayerName(), "");
  EXPECT_EQ(P::GetLastChestOpen(), "0");
  P::SetPlayerName("Nadia");
  P::SetLastChestOpen("638400000000000000");
  ExpectStoreHolds(store, {{"PlayerName", std::string("Nadia")}, {"LastChestOpen", std::string("638400000000000000")}});
  EXPECT_EQ(P::GetPlayerName(), "Nadia");
  EXPECT_EQ(P::GetLastChestOpen(), "638400000000000000");
  P::SetPlayerName("");
  EXPECT_EQ(P::GetPlayerName(), "");
}

// The comparison is for equality, not for non-zero or for bits: INT_MAX has both bits of 3 set and
// must still read as clear.
TEST_F(ProfileTest, FlagsAreSetOnlyByExactlyThree) {
  EXPECT_EQ(P::FlagSet, 3);
  EXPECT_EQ(P::FlagClear, 0);
  for (std::int32_t value : {0, 1, 2, 4, -3, INT_MAX}) EXPECT_FALSE(P::IsFlagSet(value)) << value;
  EXPECT_TRUE(P::IsFlagSet(3));
}

// The index is part of the key, so each weapon or character has an entry of its own, and index 0
// is written out as well.
TEST_F(ProfileTest, OwnershipKeysAppendTheDecimalIndex) {
  P::SetUnlockGun(12, P::FlagSet);
  P::SetUnlockCharacter(4, P::FlagSet);
  ExpectStoreHolds(store, {{"UnlockGun12", 3}, {"UnlockCharacter4", 3}});
  EXPECT_EQ(P::GetUnlockGun(12), 3);
  EXPECT_EQ(P::GetUnlockGun(1), 0);  // not a prefix match on "UnlockGun12"
  EXPECT_EQ(P::GetUnlockGun(2), 0);
  EXPECT_EQ(P::GetUnlockCharacter(4), 3);
  EXPECT_EQ(P::GetUnlockCharacter(0), 0);
  store.SetInt("UnlockCharacter0", 3);
  EXPECT_EQ(P::GetUnlockCharacter(0), 3);
  // Clearing stores a 0 and keeps the key; a removed entry would read as nullopt and fail the next
  // check.
  P::SetUnlockGun(12, P::FlagClear);
  EXPECT_EQ(store.GetInt("UnlockGun12"), 0);
}

// SetCash adds despite its name: 100 + 50 + 50 = 200. The balance may go below zero, as 50 - 80 =
// -30, and the last payment of -20 takes it to -50.
TEST_F(ProfileTest, CashAddsAndDeductsWithoutClampingAtZero) {
  store.SetInt("Cash", 100);
  P::SetCash(50);
  P::SetCash(50);
  EXPECT_EQ(P::GetCash(), 200);
  P::DeductCash(150);
  EXPECT_EQ(P::GetCash(), 50);
  P::DeductCash(80);
  EXPECT_EQ(P::GetCash(), -30);
  P::SetCash(-20);  // a negative payment is a deduction
  EXPECT_EQ(P::GetCash(), -50);
}

// Sums that leave the 32-bit range stop at the nearest limit, since signed overflow is undefined
// behaviour in C++.
TEST_F(ProfileTest, AccumulatingWritersStopAtTheThirtyTwoBitLimits) {
  struct Case {
    const char* key;
    std::int32_t stored;
    void (*write)(std::int32_t);
    std::int32_t value;
    std::int32_t expected;
  };
  // Deducting INT_MIN from 0 would give 2147483648, one past INT_MAX, so INT_MAX is stored. The
  // second row lands exactly on the limit without passing it.
  const Case cases[] = {
      {"Cash", INT_MAX - 10, P::SetCash, 50, INT_MAX},
      {"Cash", INT_MAX - 10, P::SetCash, 10, INT_MAX},
      {"Cash", INT_MIN + 5, P::DeductCash, 10, INT_MIN},
      {"Cash", 0, P::DeductCash, INT_MIN, INT_MAX},  // minus the lowest number does not wrap
      {"Cash", -30, P::SetCash, INT_MIN, INT_MIN},
      {"Cash", INT_MAX, P::DeductCash, INT_MAX, 0},
      {"TotalEnemyKilled", INT_MAX, P::SetTotalEnemyKilled, 1, INT_MAX},
      {"TotalEnemyKilled", 41, P::SetTotalEnemyKilled, 1, 42},
      {"EnemyKilled", INT_MAX - 1, P::SetEnemyKilled, 5, INT_MAX},
      {"EnemyKilled", 5, P::SetEnemyKilled, -8, -3},
  };
  // The starting amount goes straight into the store, because the writers under test add to what
  // is there.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored) + " with " + std::to_string(c.value));
    store.DeleteAll();
    store.SetInt(c.key, c.stored);
    c.write(c.value);
    ExpectStoreHolds(store, {{c.key, c.expected}});
  }
}

// Unlike the flags, any non-zero marker counts as done, even 1 or INT_MIN, so an odd value never
// causes a played profile to be erased.
TEST_F(ProfileTest, OnlyAZeroOrAbsentMarkerAsksForTheFirstRun) {
  EXPECT_TRUE(P::NeedsFirstRunInitialization());
  for (std::int32_t marker : {1, 3, -1, 7, INT_MIN}) {
    store.SetInt("FirstRun2", marker);
    EXPECT_FALSE(P::NeedsFirstRunInitialization()) << marker;
  }
  store.SetInt("FirstRun2", 0);
  EXPECT_TRUE(P::NeedsFirstRunInitialization());
}

TEST_F(ProfileTest, FirstRunErasesTheOldProfileAndWritesTheWholeTable) {
  // A profile someone played on, with values the first run must not keep.
  store.SetInt("Cash", 99999);
  // None of these keys is in the first-run table, so each would show up as unexpected if the erase
  // were skipped. The old cash would show too if the starting sum were added to it.
  store.SetInt("Next", 3);
  store.SetInt("RateGame", 3);
  store.SetInt("UnlockGun4", 3);
  store.SetString("Leftover", "from an older version");
  // Starts from the opposite of what is checked below, so level 0 and the cheap apply can only
  // come from the first run.
  engine.device().SetQualityLevel(5, true);

  P::FirstRunInitialization(P::DefaultStartingScore, 637'134'336'000'000'000ULL);

  ExpectStoreHolds(store, InitialisedProfile(100, "637134336000000000"));
  EXPECT_EQ(engine.device().qualityLevel, 0);
  EXPECT_FALSE(engine.device().lastQualityApplyExpensive);
  EXPECT_EQ(P::GetCash(), 100);
  EXPECT_EQ(P::GetUnlockGun(0), 3);
  EXPECT_EQ(P::GetUnlockGun(1), 3);
  EXPECT_EQ(P::GetUnlockGun(2), 0);
  EXPECT_EQ(P::GetUnlockCharacter(0), 3);
  EXPECT_EQ(P::GetUnlockCharacter(1), 0);
  EXPECT_EQ(P::GetMap(), 1);
  EXPECT_FALSE(P::NeedsFirstRunInitialization());
}

// UINT64_MAX would print as -1 if the ticks passed through a signed type on their way to text.
TEST_F(ProfileTest, FirstRunStoresTheAuthoredStartingCashAndAnyTickCount) {
  P::FirstRunInitialization(250, UINT64_MAX);
  ExpectStoreHolds(store, InitialisedProfile(250, "18446744073709551615"));
}

// Fails the first run at its first change, then at its second, and so on until it gets through.
// The disk is shared by all attempts, so each one starts from the old profile only because the
// failure before it left nothing behind.
TEST(FirstRunFailure, AStoreThatFailsMidwayIsLeftAsItWas) {
  engine::MemoryStore disk;
  disk.SetInt("Cash", 777);
  disk.SetString("PlayerName", "Old Hand");
  const auto before = disk.entries();

  int failAt = 1;
  for (;; ++failAt) {
    auto faulty = std::make_unique<FaultyStore>(disk, failAt, [] { throw engine::StoreError("disk full"); });
    // Taken before the engine receives the pointer, so the changes can still be counted
    // afterwards.
    FaultyStore& counting = *faulty;
    engine::Engine engine{WithStore(std::move(faulty))};
    try {
      P::FirstRunInitialization(100, 5);
    } catch (const engine::StoreError&) {
      SCOPED_TRACE("failed at change " + std::to_string(failAt));
      // Comparing all entries covers both halves of a partial write: old keys already erased and
      // new keys already stored.
      EXPECT_EQ(disk.entries(), before);
      continue;
    }
    // 24 changes are made in all, so failAt 24 still hits the commit and 25 is the first that is
    // never reached. A key added to the first run moves that number and the table in
    // ProfileTables.h together.
    EXPECT_LT(counting.changes(), failAt);  // it got through only because no change failed
    break;
  }
  // The erase, 22 writes and the commit: every one of them was a place to fail.
  EXPECT_EQ(failAt, 25);
  ExpectStoreHolds(disk, InitialisedProfile(100, "5"));
}

}  // namespace
