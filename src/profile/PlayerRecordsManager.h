#pragma once
// The one door to the player's profile in the engine's key-value store. Static operations
// only: nothing is cached, every call reads or writes the store at once. Integers are 32-bit
// signed and read as 0 when absent; strings read as "" when absent ("0" for LastChestOpen).
// Flags store 3 for set and 0 for clear; readers of a flag test for exactly 3.

#include <cstdint>
#include <string>
#include <string_view>

class PlayerRecordsManager {
 public:
  PlayerRecordsManager() = delete;

  // Keys of the profile. Renaming one orphans every installed player's value.
  static constexpr std::string_view FirstRunPref = "FirstRun2";
  static constexpr std::string_view IsGDPRSetPref = "IsGDPRSet";
  static constexpr std::string_view GDPRValuePref = "GDPRValue";
  static constexpr std::string_view AmbientSoundPref = "AmbientSound";
  static constexpr std::string_view AmbientMusicPref = "AmbientMusic";
  static constexpr std::string_view AmbientColorPref = "AmbientColor";
  static constexpr std::string_view QualityPref = "Quality";
  static constexpr std::string_view ResolutionPref = "Resolution";
  static constexpr std::string_view GameDifficultyPref = "GameDifficulty";
  static constexpr std::string_view PlayerNamePref = "PlayerName";
  static constexpr std::string_view IsPlayerNameSetPref = "IsPlayerNameSet";
  static constexpr std::string_view CashPref = "Cash";
  static constexpr std::string_view TotalEnemyKilledPref = "TotalEnemyKilled";
  static constexpr std::string_view EnemyKilledPred = "EnemyKilled";
  static constexpr std::string_view LevelsOfStory_OnePref = "LevelsOfStory_One";
  static constexpr std::string_view LevelsOfStory_TwoPref = "LevelsOfStory_Two";
  static constexpr std::string_view MapPref = "Map";
  static constexpr std::string_view GameModePref = "GameMode";
  static constexpr std::string_view CurrentLevelOfStoryOnePref = "CurrentLevelOfStoryOne";
  static constexpr std::string_view CurrentLevelOfStoryTwoPref = "CurrentLevelOfStoryTwo";
  static constexpr std::string_view NightModePref = "NightMode";
  static constexpr std::string_view CurrentlySelectedGunPref = "CurrentlySelectedGun";
  static constexpr std::string_view CurrentlySelectedCharacterPref = "CurrentlySelectedPlayer";
  static constexpr std::string_view CurrentlySelectedSkinPref = "CurrentlySelectedSkin";
  static constexpr std::string_view UnlockGunsPref = "UnlockGun";             // + weapon index
  static constexpr std::string_view UnlockCharacterPref = "UnlockCharacter";  // + character index
  static constexpr std::string_view RateGamePref = "RateGame";
  static constexpr std::string_view SensitivityPref = "Sensitivity";
  static constexpr std::string_view TutorialPref = "SwipeTut";
  static constexpr std::string_view NextPref = "Next";
  static constexpr std::string_view EnergyPref = "Energy";
  static constexpr std::string_view LastChestOpenPref = "LastChestOpen";

  // The flag convention.
  static constexpr std::int32_t FlagSet = 3;
  static constexpr std::int32_t FlagClear = 0;
  static constexpr bool IsFlagSet(std::int32_t value) { return value == FlagSet; }

  // The player's cash when the start-up screen's author leaves it alone.
  static constexpr std::int32_t DefaultStartingScore = 100;

  static std::int32_t GetFirstRun();
  static void SetFirstRun(std::int32_t value);
  static std::int32_t GetIsGDPRSet();
  static void SetIsGDPRSet(std::int32_t value);
  static std::int32_t GetGDPRValue();
  static void SetGDPRValue(std::int32_t value);
  static std::int32_t GetAmbientSound();
  static void SetAmbientSound(std::int32_t value);
  static std::int32_t GetAmbientMusic();
  static void SetAmbientMusic(std::int32_t value);
  static std::int32_t GetAmbientColor();
  static void SetAmbientColor(std::int32_t value);
  static std::int32_t GetQuality();
  static void SetQuality(std::int32_t value);
  static std::int32_t GetResolution();
  static void SetResolution(std::int32_t value);
  static std::int32_t GetGameDifficulty();
  static void SetGameDifficulty(std::int32_t value);
  static std::string GetPlayerName();
  static void SetPlayerName(std::string_view value);
  static std::int32_t GetIsPlayerNameSet();
  static void SetIsPlayerNameSet(std::int32_t value);

  // Cash and the kill counters accumulate: the writer adds `value` to what is stored.
  // No clamping at 0 (a deduction past the balance leaves it negative); the sum stops at
  // the 32-bit limits instead of wrapping.
  static std::int32_t GetCash();
  static void SetCash(std::int32_t value);
  static void DeductCash(std::int32_t value);
  static std::int32_t GetTotalEnemyKilled();
  static void SetTotalEnemyKilled(std::int32_t value);
  static std::int32_t GetEnemyKilled();
  static void SetEnemyKilled(std::int32_t value);

  static std::int32_t GetLevelsOfStory_One();
  static void SetLevelsOfStory_One(std::int32_t value);
  static std::int32_t GetLevelsOfStory_Two();
  static void SetLevelsOfStory_Two(std::int32_t value);
  static std::int32_t GetMap();  // 1 = story one (survival included), 2 = story two, 0 = none
  static void SetSMap(std::int32_t value);
  static std::int32_t GetGameMode();  // 1 = survival; anything else = story play
  static void SetGameMode(std::int32_t value);
  static std::int32_t GetCurrentLevelOfStoryOne();  // mission number from 1; survival is 11
  static void SetCurrentLevelOfStoryOne(std::int32_t value);
  static std::int32_t GetCurrentLevelOfStoryTwo();
  static void SetCurrentLevelOfStoryTwo(std::int32_t value);
  static std::int32_t GetNightMode();
  static void SetNightMode(std::int32_t value);
  static std::int32_t GetCurrentlySelectedGun();  // weapon index from 0
  static void SetCurrentlySelectedGun(std::int32_t value);
  static std::int32_t GetCurrentlySelectedCharacter();  // character index from 0
  static void SetCurrentlySelectedCharacter(std::int32_t value);
  static std::int32_t GetCurrentlySelectedSkinPref();
  static void SetCurrentlySelectedSkinPref(std::int32_t value);

  // Ownership flags, one key per item: the constant followed by the index in decimal.
  static std::int32_t GetUnlockGun(int index);
  static void SetUnlockGun(int index, std::int32_t value);
  static std::int32_t GetUnlockCharacter(int index);
  static void SetUnlockCharacter(int index, std::int32_t value);
  static std::string UnlockGunKey(int index);
  static std::string UnlockCharacterKey(int index);

  static std::int32_t GetRateGame();
  static void SetRateGame(std::int32_t value);
  static std::int32_t GetSensitivity();
  static void SetSensitivity(std::int32_t value);
  static std::int32_t GetTutorials();
  static void SetTutorials(std::int32_t value);
  static std::int32_t GetNext();  // return-to-missions marker
  static void SetNext(std::int32_t value);
  static std::int32_t GetEnergy();
  static void SetEnergy(std::int32_t value);
  // Ticks of 100 ns since 1 January of year 1, local time, in decimal digits.
  static std::string GetLastChestOpen();
  static void SetLastChestOpen(std::string_view value);

  // Erases every key of the store.
  static void DeleteAllData();

  // A fresh install or an erased store: the marker reads exactly 0 (any other value counts
  // as initialised).
  static bool NeedsFirstRunInitialization() { return GetFirstRun() == 0; }

  // Erases the store and writes the starting profile, as one store transaction: a crash
  // leaves the store as it was or fully initialised, never half-written. `startingScore` is
  // the starting cash; `nowTicks` the local date and time stored as the last chest opening.
  // Also switches the engine's graphics quality to level 0. Throws engine::StoreError (with
  // nothing written) when the store cannot keep it.
  static void FirstRunInitialization(std::int32_t startingScore, std::uint64_t nowTicks);
};
