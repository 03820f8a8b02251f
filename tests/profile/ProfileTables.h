#pragma once
// What the profile must hold after the first-run initialisation, written out key by key
// from the profile's own table rather than from the code under test.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

using StoredValue = std::variant<std::int32_t, std::string>;
using StoredProfile = std::map<std::string, StoredValue, std::less<>>;

inline StoredProfile InitialisedProfile(std::int32_t startingScore, const std::string& nowTicks) {
  return {
      {"FirstRun2", 3},
      {"IsGDPRSet", 0},
      {"AmbientSound", 3},
      {"AmbientMusic", 3},
      {"Quality", 0},
      {"GameDifficulty", 1},
      {"TotalEnemyKilled", 0},
      {"PlayerName", std::string("Agent")},
      {"IsPlayerNameSet", 3},
      {"LevelsOfStory_One", 1},
      {"LevelsOfStory_Two", 1},
      {"Map", 1},
      {"SwipeTut", 0},
      {"UnlockGun0", 3},
      {"UnlockGun1", 3},
      {"UnlockCharacter0", 3},
      {"CurrentlySelectedGun", 0},
      {"CurrentlySelectedPlayer", 0},
      {"Sensitivity", 2},
      {"Energy", 10},
      {"LastChestOpen", nowTicks},
      {"Cash", startingScore},
  };
}
