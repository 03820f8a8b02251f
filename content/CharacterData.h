#pragma once
// The authored characters (content/data/characters.json): their names and what they bring
// into a mission, health and armour. A character with bars on the character screen takes its
// values from them (VitalsFromBars); the one without states its values itself.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The character screen's bars, each 0 to 1. Health and armour make the character's vitals;
// accuracy and damage are shown only, as a shot's play comes from the weapon.
struct CharacterBars {
  float health = 0, armor = 0;
  float accuracy = 0, damage = 0;
};

struct CharacterData {
  std::string name;
  std::optional<CharacterBars> bars;
  float health = 100;  // the player's hit points at spawn
  float armour = 0;    // share of each hit it stops, 0 to 0.9
};

struct CharactersData {
  std::vector<CharacterData> characters;  // by character index
};

// Health 50 to 150 and armour 0 to 0.4, each rising with its bar.
void VitalsFromBars(const CharacterBars& bars, CharacterData& character);

// Throws ContentError (profile/ContentError.h) naming the file, the field and the fault.
CharactersData LoadCharacters(const std::filesystem::path& file);
CharactersData ParseCharacters(std::string_view json, const std::string& fileName);

}  // namespace content
