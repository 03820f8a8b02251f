// A fresh profile on request: the old one is kept beside it, never deleted, and one that
// another game holds is left alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "ProfileOpening.h"
#include "platform/engine/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

class FreshProfile : public testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("longshot-fresh-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path profile = dir / "profile.db";
  std::ostringstream messages;

  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(FreshProfile, AHealthyProfileIsKeptAsideWithEverythingInIt) {
  { engine::SqliteStore(profile).SetInt("Cash", 700); }
  auto fresh = app::OpenFreshProfile(profile.string(), messages);
  EXPECT_FALSE(fresh->HasKey("Cash"));
  fresh.reset();
  const fs::path aside = dir / "profile.db.old-1";
  ASSERT_TRUE(fs::exists(aside)) << messages.str();
  EXPECT_EQ(engine::SqliteStore(aside).GetInt("Cash"), 700);
  EXPECT_NE(messages.str().find("profile.db.old-1"), std::string::npos);
  // A second reset takes the next free name rather than writing over the first.
  app::OpenFreshProfile(profile.string(), messages).reset();
  EXPECT_TRUE(fs::exists(dir / "profile.db.old-2"));
  EXPECT_TRUE(fs::exists(aside));
}

TEST_F(FreshProfile, AProfileHeldByAnotherGameStaysWhereItIs) {
  engine::SqliteStore held(profile);
  held.SetInt("Cash", 5);
  try {
    app::OpenFreshProfile(profile.string(), messages);
    FAIL() << "a held profile was set aside";
  } catch (const engine::StoreError& e) {
    EXPECT_EQ(e.kind(), engine::StoreError::Kind::InUse);
  }
  EXPECT_FALSE(fs::exists(dir / "profile.db.old-1"));
  EXPECT_EQ(held.GetInt("Cash"), 5);
}

TEST_F(FreshProfile, NoProfileYetJustStartsOne) {
  auto fresh = app::OpenFreshProfile(profile.string(), messages);
  EXPECT_TRUE(fs::exists(profile));
  EXPECT_TRUE(messages.str().empty());
}

}  // namespace
