// A fresh profile on request: the old one is kept beside it, never deleted, and one that
// another game holds is left alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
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

// A device, a folder, a pipe or a dangling link in the profile's place is refused by both
// ways in and left exactly as it was: no file is made where a link points, nothing beside a
// device, nothing is set aside.
TEST_F(FreshProfile, APathThatIsNoRegularFileIsRefusedAndLeftAlone) {
  const fs::path folder = dir / "folder";
  fs::create_directory(folder);
  const fs::path pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path dangling = dir / "dangling.db";
  fs::create_symlink(dir / "target.db", dangling);
  for (const bool reset : {false, true}) {
    for (const fs::path& odd : {folder, pipe, dangling}) {
      SCOPED_TRACE(odd.string() + (reset ? " with a reset" : ""));
      try {
        if (reset)
          app::OpenFreshProfile(odd.string(), messages);
        else
          app::OpenProfile(odd.string());
        ADD_FAILURE() << "opened";
      } catch (const engine::StoreError& e) {
        EXPECT_EQ(e.kind(), engine::StoreError::Kind::NotAFile) << e.what();
      }
      EXPECT_TRUE(fs::exists(fs::symlink_status(odd)));
      EXPECT_FALSE(fs::exists(odd.string() + ".old-1"));
      EXPECT_FALSE(fs::exists(odd.string() + "-journal"));
    }
  }
  EXPECT_FALSE(fs::exists(dir / "target.db")) << "a profile was made where the link points";
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_fifo(pipe));

  // The null device as a profile: never opened, nothing made beside it.
  const bool journalBefore = fs::exists("/dev/null-journal");
  EXPECT_THROW(app::OpenProfile("/dev/null"), engine::StoreError);
  EXPECT_EQ(fs::exists("/dev/null-journal"), journalBefore);
  if (!journalBefore) fs::remove("/dev/null-journal");

  // A link to a real profile is a profile.
  { engine::SqliteStore(profile).SetInt("Cash", 9); }
  const fs::path link = dir / "link.db";
  fs::create_symlink(profile, link);
  EXPECT_EQ(app::OpenProfile(link.string())->GetInt("Cash"), 9);
}

TEST_F(FreshProfile, NoProfileYetJustStartsOne) {
  auto fresh = app::OpenFreshProfile(profile.string(), messages);
  EXPECT_TRUE(fs::exists(profile));
  EXPECT_TRUE(messages.str().empty());
}

}  // namespace
