/*
 * Maps each profile accessor onto one read or write of the current engine's key-value store,
 * through a few small helpers that supply defaults and build keys. Most setters overwrite, but
 * those for cash and kills go through Accumulate, which reads the stored number, adds to it and
 * writes back a sum held within 32 bits. FirstRunInitialization strings these same setters
 * together inside a store transaction and relies on erasing first, because the accumulating ones
 * would otherwise build on old values. No setter checks its value against a range, so callers must
 * pass sensible ones.
 */
#include "profile/PlayerRecordsManager.h"

#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"

namespace {

// Looked up again at each call instead of being kept, so no reference here outlives the engine it
// came from.
engine::KeyValueStore& Store() { return engine::Engine::Current().store(); }

// An absent key and a stored 0 look the same to callers. NeedsFirstRunInitialization depends on
// this to recognise an empty store.
std::int32_t ReadInt(std::string_view key) { return Store().GetInt(key).value_or(0); }
void WriteInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

// The default stands in just when the store yields no string; a stored empty string is returned as
// it is.
std::string ReadString(std::string_view key, std::string_view absent = {}) {
  if (auto value = Store().GetString(key)) return *value;
  return std::string(absent);
}
void WriteString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

// A rich player stays rich: the sum stops at the 32-bit limits rather than wrapping.
std::int32_t SaturatingSum(std::int64_t sum) {
  // The limits are held in 64 bits so the comparison happens at full width, before the narrowing
  // cast could lose anything.
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  if (sum < lowest) return static_cast<std::int32_t>(lowest);
  if (sum > highest) return static_cast<std::int32_t>(highest);
  return static_cast<std::int32_t>(sum);
}

// A read, an addition and a write, with an absent key counting as 0. The addition is done in 64
// bits: 2147483600 plus 100 is 2147483700, past the limit of 2147483647, so 2147483647 is stored.
void Accumulate(std::string_view key, std::int64_t delta) {
  WriteInt(key, SaturatingSum(static_cast<std::int64_t>(ReadInt(key)) + delta));
}

// Plain joining with no separator and no range check: prefix "UnlockGun" and index 12 give
// "UnlockGun12". A prefix ending in a digit could make two items share a key.
std::string ItemKey(std::string_view prefix, int index) { return std::string(prefix) + std::to_string(index); }

}  // namespace

// From here to SetEnergy each setter replaces the stored number with exactly what it is given,
// unlike the cash and kill setters further down.
std::int32_t PlayerRecordsManager::GetFirstRun() { return ReadInt(FirstRunPref); }
void PlayerRecordsManager::SetFirstRun(std::int32_t value) { WriteInt(FirstRunPref, value); }
std::int32_t PlayerRecordsManager::GetIsGDPRSet() { return ReadInt(IsGDPRSetPref); }
void PlayerRecordsManager::SetIsGDPRSet(std::int32_t value) { WriteInt(IsGDPRSetPref, value); }
std::int32_t PlayerRecordsManager::GetGDPRValue() { return ReadInt(GDPRValuePref); }
void PlayerRecordsManager::SetGDPRValue(std::int32_t value) { WriteInt(GDPRValuePref, value); }
std::int32_t PlayerRecordsManager::GetAmbientSound() { return ReadInt(AmbientSoundPref); }
void PlayerRecordsManager::SetAmbientSound(std::int32_t value) { WriteInt(AmbientSoundPref, value); }
std::int32_t PlayerRecordsManager::GetAmbientMusic() { return ReadInt(AmbientMusicPref); }
void PlayerRecordsManager::SetAmbientMusic(std::int32_t value) { WriteInt(AmbientMusicPref, value); }
std::int32_t PlayerRecordsManager::GetAmbientColor() { return ReadInt(AmbientColorPref); }
void PlayerRecordsManager::SetAmbientColor(std::int32_t value) { WriteInt(AmbientColorPref, value); }
std::int32_t PlayerRecordsManager::GetQuality() { return ReadInt(QualityPref); }
void PlayerRecordsManager::SetQuality(std::int32_t value) { WriteInt(QualityPref, value); }
std::int32_t PlayerRecordsManager::GetResolution() { return ReadInt(ResolutionPref); }
void PlayerRecordsManager::SetResolution(std::int32_t value) { WriteInt(ResolutionPref, value); }
std::int32_t PlayerRecordsManager::GetGameDifficulty() { return ReadInt(GameDifficultyPref); }
void PlayerRecordsManager::SetGameDifficulty(std::int32_t value) { WriteInt(GameDifficultyPref, value); }
std::int32_t PlayerRecordsManager::GetIsPlayerNameSet() { return ReadInt(IsPlayerNameSetPref); }
void PlayerRecordsManager::SetIsPlayerNameSet(std::int32_t value) { WriteInt(IsPlayerNameSetPref, value); }
std::int32_t PlayerRecordsManager::GetLevelsOfStory_One() { return ReadInt(LevelsOfStory_OnePref); }
void PlayerRecordsManager::SetLevelsOfStory_One(std::int32_t value) { WriteInt(LevelsOfStory_OnePref, value); }
std::int32_t PlayerRecordsManager::GetLevelsOfStory_Two() { return ReadInt(LevelsOfStory_TwoPref); }
void PlayerRecordsManager::SetLevelsOfStory_Two(std::int32_t value) { WriteInt(LevelsOfStory_TwoPref, value); }
std::int32_t PlayerRecordsManager::GetMap() { return ReadInt(MapPref); }
// Writes the key that GetMap reads, in spite of the different name.
void PlayerRecordsManager::SetSMap(std::int32_t value) { WriteInt(MapPref, value); }
std::int32_t PlayerRecordsManager::GetGameMode() { return ReadInt(GameModePref); }
void PlayerRecordsManager::SetGameMode(std::int32_t value) { WriteInt(GameModePref, value); }
std::int32_t PlayerRecordsManager::GetCurrentLevelOfStoryOne() { return ReadInt(CurrentLevelOfStoryOnePref); }
void PlayerRecordsManager::SetCurrentLevelOfStoryOne(std::int32_t value) {
  WriteInt(CurrentLevelOfStoryOnePref, value);
}
std::int32_t PlayerRecordsManager::GetCurrentLevelOfStoryTwo() { return ReadInt(CurrentLevelOfStoryTwoPref); }
void PlayerRecordsManager::SetCurrentLevelOfStoryTwo(std::int32_t value) {
  WriteInt(CurrentLevelOfStoryTwoPref, value);
}
std::int32_t PlayerRecordsManager::GetNightMode() { return ReadInt(NightModePref); }
void PlayerRecordsManager::SetNightMode(std::int32_t value) { WriteInt(NightModePref, value); }
std::int32_t PlayerRecordsManager::GetCurrentlySelectedGun() { return ReadInt(CurrentlySelectedGunPref); }
void PlayerRecordsManager::SetCurrentlySelectedGun(std::int32_t value) { WriteInt(CurrentlySelectedGunPref, value); }
std::int32_t PlayerRecordsManager::GetCurrentlySelectedCharacter() { return ReadInt(CurrentlySelectedCharacterPref); }
void PlayerRecordsManager::SetCurrentlySelectedCharacter(std::int32_t value) {
  WriteInt(CurrentlySelectedCharacterPref, value);
}
std::int32_t PlayerRecordsManager::GetCurrentlySelectedSkinPref() { return ReadInt(CurrentlySelectedSkinPref); }
void PlayerRecordsManager::SetCurrentlySelectedSkinPref(std::int32_t value) {
  WriteInt(CurrentlySelectedSkinPref, value);
}
std::int32_t PlayerRecordsManager::GetRateGame() { return ReadInt(RateGamePref); }
void PlayerRecordsManager::SetRateGame(std::int32_t value) { WriteInt(RateGamePref, value); }
std::int32_t PlayerRecordsManager::GetSensitivity() { return ReadInt(SensitivityPref); }
void PlayerRecordsManager::SetSensitivity(std::int32_t value) { WriteInt(SensitivityPref, value); }
std::int32_t PlayerRecordsManager::GetTutorials() { return ReadInt(TutorialPref); }
void PlayerRecordsManager::SetTutorials(std::int32_t value) { WriteInt(TutorialPref, value); }
std::int32_t PlayerRecordsManager::GetNext() { return ReadInt(NextPref); }
void PlayerRecordsManager::SetNext(std::int32_t value) { WriteInt(NextPref, value); }
std::int32_t PlayerRecordsManager::GetEnergy() { return ReadInt(EnergyPref); }
void PlayerRecordsManager::SetEnergy(std::int32_t value) { WriteInt(EnergyPref, value); }

std::string PlayerRecordsManager::GetPlayerName() { return ReadString(PlayerNamePref); }
void PlayerRecordsManager::SetPlayerName(std::string_view value) { WriteString(PlayerNamePref, value); }

// The default "0" lets an absent entry still read as a decimal tick count, the form
// FirstRunInitialization stores.
std::string PlayerRecordsManager::GetLastChestOpen() { return ReadString(LastChestOpenPref, "0"); }
void PlayerRecordsManager::SetLastChestOpen(std::string_view value) { WriteString(LastChestOpenPref, value); }

std::int32_t PlayerRecordsManager::GetCash() { return ReadInt(CashPref); }
// Adds rather than assigns: with 100 stored, SetCash(50) leaves 150. Setting an exact balance
// needs the key to be absent or 0 beforehand.
void PlayerRecordsManager::SetCash(std::int32_t value) { Accumulate(CashPref, value); }
// Widened before the sign is changed, because negating the smallest 32-bit integer would overflow.
// A negative argument therefore adds cash.
void PlayerRecordsManager::DeductCash(std::int32_t value) { Accumulate(CashPref, -static_cast<std::int64_t>(value)); }

std::int32_t PlayerRecordsManager::GetTotalEnemyKilled() { return ReadInt(TotalEnemyKilledPref); }
void PlayerRecordsManager::SetTotalEnemyKilled(std::int32_t value) { Accumulate(TotalEnemyKilledPref, value); }
std::int32_t PlayerRecordsManager::GetEnemyKilled() { return ReadInt(EnemyKilledPred); }
// Passing 0 leaves the counter as it was, so it cannot serve as a reset.
void PlayerRecordsManager::SetEnemyKilled(std::int32_t value) { Accumulate(EnemyKilledPred, value); }

// The getter and the setter both build their key here, which keeps them on the same entry.
std::string PlayerRecordsManager::UnlockGunKey(int index) { return ItemKey(UnlockGunsPref, index); }
std::string PlayerRecordsManager::UnlockCharacterKey(int index) { return ItemKey(UnlockCharacterPref, index); }

// A weapon with no entry reads 0, the same as FlagClear, so locked weapons need nothing stored.
std::int32_t PlayerRecordsManager::GetUnlockGun(int index) { return ReadInt(UnlockGunKey(index)); }
void PlayerRecordsManager::SetUnlockGun(int index, std::int32_t value) { WriteInt(UnlockGunKey(index), value); }
std::int32_t PlayerRecordsManager::GetUnlockCharacter(int index) { return ReadInt(UnlockCharacterKey(index)); }
void PlayerRecordsManager::SetUnlockCharacter(int index, std::int32_t value) {
  WriteInt(UnlockCharacterKey(index), value);
}

// The player's options share this store, so they go too and read as their defaults afterwards.
void PlayerRecordsManager::DeleteAllData() { Store().DeleteAll(); }

void PlayerRecordsManager::FirstRunInitialization(std::int32_t startingScore, std::uint64_t nowTicks) {
  // All of it or none of it: a profile marked as initialised with no cash, weapons or
  // missions would stay that way for ever.
  engine::StoreTransaction transaction(Store());
  // Must come before the setters below: SetCash and SetTotalEnemyKilled add to what is stored, and
  // old values would carry over into the new profile.
  DeleteAllData();
  SetFirstRun(FlagSet);
  // Entries not written in this function, such as the resolution and the night mode, read as 0
  // after the erase.
  SetIsGDPRSet(FlagClear);
  SetAmbientSound(FlagSet);
  SetAmbientMusic(FlagSet);
  SetQuality(0);
  SetGameDifficulty(1);  // medium
  // This call acts on the device and not on the store, so the transaction does not cover it.
  engine::Engine::Current().device().SetQualityLevel(0, false);
  // Adds 0 to the erased counter, which leaves an explicit 0 in the store.
  SetTotalEnemyKilled(0);
  SetPlayerName("Agent");
  SetIsPlayerNameSet(FlagSet);
  SetLevelsOfStory_One(1);
  SetLevelsOfStory_Two(1);
  SetSMap(1);
  SetTutorials(FlagClear);
  // The weapon and the character selected below, both index 0, are among those unlocked here, so
  // the new profile starts with a selection it owns.
  SetUnlockGun(0, FlagSet);
  SetUnlockGun(1, FlagSet);
  SetUnlockCharacter(0, FlagSet);
  SetCurrentlySelectedGun(0);
  SetCurrentlySelectedCharacter(0);
  SetSensitivity(2);
  SetEnergy(10);
  SetLastChestOpen(std::to_string(nowTicks));
  SetCash(startingScore);  // the store was just erased, so this is exactly the starting cash
  // Reached once all the writes above have gone through; an exception before this point skips it.
  transaction.Commit();
}
