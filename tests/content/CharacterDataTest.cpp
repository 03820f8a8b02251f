// The authored characters: checked as they load, and the bars the character screen shows are
// the ones their health and armour come from.

#include <gtest/gtest.h>

#include <filesystem>

#include "content/CharacterData.h"
#include "loadout/CharacterSelection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "profile/ContentError.h"

namespace content {
namespace {

const std::filesystem::path kFile = std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data" / "characters.json";

TEST(CharacterData, TheBarsInTheDataAreTheBarsTheCharacterScreenShows) {
  const CharactersData data = LoadCharacters(kFile);
  ASSERT_EQ(data.characters.size(), 5u);
  engine::Engine engine;
  engine::GameObject& panel = engine.CreateObject("characters");
  auto& screen = panel.AddComponent<CharacterSelection>();
  engine::Image& health = panel.CreateChild("health").AddComponent<engine::Image>();
  engine::Image& armor = panel.CreateChild("armor").AddComponent<engine::Image>();
  screen.HealthSlider = &health;
  screen.armorSlider = &armor;
  for (size_t i = 0; i < data.characters.size(); ++i) {
    const CharacterData& character = data.characters[i];
    health.SetFillAmount(0.123f);  // a mark the screen overwrites when it has a row
    screen.SetCharacterStats(static_cast<int>(i));
    EXPECT_GT(character.health, 0.0f);
    EXPECT_LE(character.armour, 0.9f);
    if (!character.bars) {
      EXPECT_FLOAT_EQ(health.fillAmount(), 0.123f) << "character " << i << " has bars on screen but not in data";
      continue;
    }
    EXPECT_FLOAT_EQ(health.fillAmount(), character.bars->health) << "character " << i;
    EXPECT_FLOAT_EQ(armor.fillAmount(), character.bars->armor) << "character " << i;
  }
  // A longer bar is more health and more armour.
  CharacterData low, high;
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
  for (const Bad& bad : {
           Bad{R"({"characters": []})", "characters"},
           Bad{R"({"characters": [{"bars": {"health": 1, "armor": 1}}]})", "characters[0].name"},
           Bad{R"({"characters": [{"name": "A", "bars": {"health": 2, "armor": 1}}]})", "characters[0].bars.health"},
           Bad{R"({"characters": [{"name": "A", "play": {"health": 0, "armour": 0}}]})", "characters[0].play.health"},
           Bad{R"({"characters": [{"name": "A", "play": {"health": 90, "armour": 1}}]})", "characters[0].play.armour"},
           Bad{R"({"characters": [{"name": "A"}]})", "characters[0]"},
       }) {
    try {
      ParseCharacters(bad.json, "characters.json");
      ADD_FAILURE() << "accepted " << bad.json;
    } catch (const ContentError& error) {
      EXPECT_EQ(error.field(), bad.field) << error.what();
    }
  }
}

}  // namespace
}  // namespace content
