// The authored characters: checked as they load, and their health and armour rising with
// their bars.

#include <gtest/gtest.h>

#include <filesystem>

#include "content/CharacterData.h"
#include "profile/ContentError.h"

namespace content {
namespace {

// Checks the shipped character file as a whole, then hands broken JSON text straight to the
// parser, so the refusals need no files of their own.
const std::filesystem::path kFile = std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data" / "characters.json";

TEST(CharacterData, ALongerBarIsMoreHealthAndArmour) {
  const CharactersData data = LoadCharacters(kFile);
  // Fatal on a mismatch, and exact: adding or removing a character in the JSON means changing this
  // number too.
  ASSERT_EQ(data.characters.size(), 5u);
  for (const CharacterData& character : data.characters) {
    EXPECT_GT(character.health, 0.0f) << character.name;
    EXPECT_LE(character.armour, 0.9f) << character.name;
  }
  CharacterData low, high;
  // Both bars go up by 0.1 and the comparisons are strict, so a mapping that is flat between 0.2
  // and 0.3 fails.
  VitalsFromBars({0.2f, 0.2f}, low);
  VitalsFromBars({0.3f, 0.3f}, high);
  EXPECT_GT(high.health, low.health);
  EXPECT_GT(high.armour, low.armour);
}

TEST(CharacterData, BadCharactersAreRefusedNamingTheField) {
  struct Bad {
    const char* json;
    const char* field;
  };
  // Bars spell it "armor" but play spells it "armour". The last row gives neither block, so the
  // error names the entry itself, characters[0].
  for (const Bad& bad : {
           Bad{R"({"characters": []})", "characters"},
           Bad{R"({"characters": [{"bars": {"health": 1, "armor": 1}}]})", "characters[0].name"},
           Bad{R"({"characters": [{"name": "A", "bars": {"health": 2, "armor": 1}}]})", "characters[0].bars.health"},
           Bad{R"({"characters": [{"name": "A", "bars": {"health": 1, "armor": 1, "damage": 1}}]})",
               "characters[0].bars.accuracy"},
           Bad{R"({"characters": [{"name": "A", "play": {"health": 0, "armour": 0}}]})", "characters[0].play.health"},
           Bad{R"({"characters": [{"name": "A", "play": {"health": 90, "armour": 1}}]})", "characters[0].play.armour"},
           Bad{R"({"characters": [{"name": "A"}]})", "characters[0]"},
       }) {
    try {
      ParseCharacters(bad.json, "characters.json");
      // Reached only when nothing was thrown; the failure is non-fatal, so later rows still run.
      ADD_FAILURE() << "accepted " << bad.json;
    } catch (const ContentError& error) {
      EXPECT_EQ(error.field(), bad.field) << error.what();
    }
  }
}

}  // namespace
}  // namespace content
