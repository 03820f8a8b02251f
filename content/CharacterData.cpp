/*
 * Turns the characters file into checked values: LoadCharacters reads the text, ParseCharacters
 * checks the outer shape and ReadCharacter builds one entry at a time. The first bad field throws
 * out of the whole parse, so a caller never holds a partly read list. Field paths are built up on
 * the way down, so an error can name a place such as characters[2].bars.health.
 */
#include "content/CharacterData.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"

namespace content {
namespace {

using nlohmann::json;

constexpr size_t kMostCharacters = 64;

[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& problem) {
  throw ContentError(file, field, problem);
}

// `at` must already end in a dot, as it is joined to the name as it stands. Both limits are
// allowed values.
float Number(const std::string& file, const json& object, const std::string& at, const char* name, double least,
             double most) {
  const std::string field = at + name;
  if (!object.contains(name)) Fail(file, field, "is missing");
  const json& v = object.at(name);
  if (!v.is_number()) Fail(file, field, "must be a number");
  const double d = v.get<double>();
  // A NaN would pass both comparisons, so finiteness is tested on its own.
  if (!std::isfinite(d) || d < least || d > most) {
    std::ostringstream range;
    range << "must be from " << least << " to " << most;
    Fail(file, field, range.str());
  }
  return static_cast<float>(d);
}

CharacterData ReadCharacter(const std::string& file, const json& c, const std::string& at) {
  if (!c.is_object()) Fail(file, at, "must be an object");
  CharacterData character;
  // The type is settled first, as get_ref on a value that is not a string would throw the JSON
  // library's own error, which does not name the field.
  if (!c.contains("name") || !c.at("name").is_string() || c.at("name").get<std::string>().empty())
    Fail(file, at + ".name", "must be a text");
  CheckAuthoredText(c.at("name").get_ref<const std::string&>(), AuthoredText::Name, file, at + ".name");
  character.name = c.at("name").get<std::string>();
  const bool hasBars = c.contains("bars"), hasPlay = c.contains("play");
  // One source of values per character, so a bar and its value can never disagree.
  if (hasBars == hasPlay) Fail(file, at, "must give either stat bars or play values, not both or neither");
  // The bars are kept beside the values worked out from them; with play values `bars` stays empty.
  if (hasBars) {
    const json& b = c.at("bars");
    if (!b.is_object()) Fail(file, at + ".bars", "must be an object");
    CharacterBars bars;
    bars.health = Number(file, b, at + ".bars.", "health", 0, 1);
    bars.armor = Number(file, b, at + ".bars.", "armor", 0, 1);
    bars.accuracy = Number(file, b, at + ".bars.", "accuracy", 0, 1);
    bars.damage = Number(file, b, at + ".bars.", "damage", 0, 1);
    character.bars = bars;
    VitalsFromBars(bars, character);
  } else {
    const json& p = c.at("play");
    if (!p.is_object()) Fail(file, at + ".play", "must be an object");
    character.health = Number(file, p, at + ".play.", "health", 1, 100000);
    character.armour = Number(file, p, at + ".play.", "armour", 0, 0.9);
  }
  return character;
}

}  // namespace

// Bars to values, the one place they are related: straight lines, so a longer bar is always
// more health or more armour.
void VitalsFromBars(const CharacterBars& bars, CharacterData& character) {
  // Half-full bars give 50 + 100 * 0.5 = 100 hit points and 0.4 * 0.5 = 0.2 of each hit stopped.
  // Nothing is clamped here: ReadCharacter has already refused bars outside 0 to 1.
  character.health = 50.0f + 100.0f * bars.health;
  character.armour = 0.4f * bars.armor;
}

CharactersData ParseCharacters(std::string_view text, const std::string& fileName) {
  const json root = ParseAuthoredJson(text, fileName);
  if (!root.is_object()) Fail(fileName, "", "must hold an object");
  if (!root.contains("characters")) Fail(fileName, "characters", "is missing");
  const json& list = root.at("characters");
  if (!list.is_array() || list.empty()) Fail(fileName, "characters", "must be a list of at least one character");
  if (list.size() > kMostCharacters)
    Fail(fileName, "characters", "must hold at most " + std::to_string(kMostCharacters) + " characters");
  CharactersData data;
  // File order is kept, because a character's place in the list is its index.
  for (size_t i = 0; i < list.size(); ++i)
    data.characters.push_back(ReadCharacter(fileName, list[i], "characters[" + std::to_string(i) + "]"));
  return data;
}

CharactersData LoadCharacters(const std::filesystem::path& file) {
  return ParseCharacters(ReadAuthoredFile(file, AuthoredKind::Data), file.string());
}

}  // namespace content
