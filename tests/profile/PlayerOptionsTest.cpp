// The player's own options: stored the moment they change under keys of their own, read back
// on the next launch, and a missing, damaged or out-of-range entry reads as the default.

#include <filesystem>
#include <memory>
#include <string>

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

}  // namespace
