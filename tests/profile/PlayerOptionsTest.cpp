// The player's own options: stored the moment they change under keys of their own, read back
// on the next launch, and a missing, damaged or out-of-range entry reads as the default.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SqliteStore.h"
#include "profile/PlayerOptions.h"

namespace {

class PlayerOptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("longshot-options-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // One launch of the game on the profile file: `play` runs with the engine current.
  template <typename Play>
  void Launch(Play play) {
    engine::EngineServices services;
    services.store = std::make_unique<engine::SqliteStore>(folder / "profile.db");
    engine::Engine engine(std::move(services));
    play(engine.store());
  }

  std::filesystem::path folder;
};

TEST_F(PlayerOptionsTest, ChangesAreKeptForTheNextLaunchWithinTheirRanges) {
  Launch([](engine::KeyValueStore&) {
    EXPECT_EQ(options::Get(options::kFieldOfView), 60);
    EXPECT_FALSE(options::On(options::kInvertLook));
    EXPECT_EQ(options::Get(options::kEffectsVolume), 100);
    options::Set(options::kFieldOfView, 75);
    options::Set(options::kInvertLook, 3);
    options::Set(options::kEffectsVolume, 40);
    options::Set(options::kMusicVolume, 250);  // past the top: kept at the top
  });
  Launch([](engine::KeyValueStore& store) {
    EXPECT_EQ(options::Get(options::kFieldOfView), 75);
    EXPECT_TRUE(options::On(options::kInvertLook));
    EXPECT_EQ(options::Get(options::kEffectsVolume), 40);
    EXPECT_EQ(options::Get(options::kMusicVolume), 100);
    // Keys of their own: the game's profile holds none of its keys changed.
    EXPECT_FALSE(store.GetInt("Sensitivity").has_value());
  });
}

TEST_F(PlayerOptionsTest, ADamagedEntryReadsAsTheDefault) {
  Launch([](engine::KeyValueStore& store) {
    store.SetInt("OptionFieldOfView", 7);
    store.SetString("OptionEffectsVolume", "loud");
    store.SetInt("OptionMusicVolume", -5);
    store.SetInt("OptionInvertLook", 2);
  });
  Launch([](engine::KeyValueStore&) {
    EXPECT_EQ(options::Get(options::kFieldOfView), 60);
    EXPECT_EQ(options::Get(options::kEffectsVolume), 100);
    EXPECT_EQ(options::Get(options::kMusicVolume), 100);
    EXPECT_FALSE(options::On(options::kInvertLook));
  });
}

// The display and access settings: each with its default on a new profile, a choice that is
// read back on the next launch, and stored values it must not take.
struct SettingCase {
  const options::Option& option;
  std::int32_t fallback, chosen;
  std::vector<std::int32_t> refused;  // out of range or between steps
};

const SettingCase kSettings[] = {
    {options::kWindowMode, options::kWindowed, options::kFullScreen, {-1, 3}},
    {options::kVsync, 3, 0, {1, 2, 4}},
    {options::kFrameCap, 240, 0, {45, 300, -60}},
    {options::kRenderScale, 100, 75, {60, 0, 200}},
    {options::kColourBlindPalette, 0, 3, {1, 2}},
    {options::kCaptions, 3, 0, {2, 7}},
    {options::kTextSize, 100, 150, {110, 0, 400}},
};

TEST_F(PlayerOptionsTest, DisplayAndAccessSettingsAreKeptAndBadEntriesReadAsDefaults) {
  Launch([](engine::KeyValueStore& store) {
    for (const SettingCase& c : kSettings) {
      EXPECT_EQ(options::Get(c.option), c.fallback) << c.option.key;
      options::Set(c.option, c.chosen);
      // Under our own prefix, beside the game's keys.
      EXPECT_EQ(c.option.key.substr(0, 8), "Setting.");
      EXPECT_EQ(store.GetInt(c.option.key), c.chosen) << c.option.key;
    }
  });
  Launch([](engine::KeyValueStore& store) {
    for (const SettingCase& c : kSettings) {
      EXPECT_EQ(options::Get(c.option), c.chosen) << c.option.key;
      for (std::int32_t bad : c.refused) {
        store.SetInt(c.option.key, bad);
        EXPECT_EQ(options::Get(c.option), c.fallback) << c.option.key << " stored as " << bad;
      }
      store.SetString(c.option.key, "large");
      EXPECT_EQ(options::Get(c.option), c.fallback) << c.option.key << " stored as a word";
    }
  });
}

TEST_F(PlayerOptionsTest, ASettingOfStepsTakesTheNearestStep) {
  Launch([](engine::KeyValueStore&) {
    options::Set(options::kTextSize, 140);
    EXPECT_EQ(options::Get(options::kTextSize), 150);
    options::Set(options::kRenderScale, 10);  // below the least: the least
    EXPECT_EQ(options::Get(options::kRenderScale), 50);
    options::Set(options::kFrameCap, 130);
    EXPECT_EQ(options::Get(options::kFrameCap), 120);
  });
}

}  // namespace
