// The first run killed in the middle, as a phone that runs out of battery would: on the next
// launch the profile on disk is either the old one, whole, or the initialised one, whole.

#include <csignal>
#include <filesystem>
#include <random>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FaultyStore.h"
#include "ProfileTables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SqliteStore.h"
#include "profile/PlayerRecordsManager.h"

namespace {

constexpr std::uint64_t kNowTicks = 638'000'000'000'000'000ULL;

// Every key in the file with its value, read through the store; the key list comes from the
// file itself so that a stray key cannot hide.
StoredProfile ReadProfile(const std::filesystem::path& path) {
  std::vector<std::string> keys;
  {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close(raw);
      ADD_FAILURE() << "cannot open " << path;
      return {};
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(raw, "SELECT key FROM prefs", -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
      keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(raw);
  }
  engine::SqliteStore store(path);
  StoredProfile profile;
  for (const auto& key : keys) {
    if (auto number = store.GetInt(key))
      profile.emplace(key, *number);
    else if (auto text = store.GetString(key))
      profile.emplace(key, *text);
  }
  return profile;
}

class FirstRunCrashTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("longshot-firstrun-" + std::to_string(::getpid()) + "-" +
                                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    path = folder / "profile.db";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // A player's profile from before the first run ever finished (no marker).
  void SeedOldProfile() {
    std::filesystem::remove_all(folder);
    engine::SqliteStore store(path);
    store.SetInt("Cash", 777);
    store.SetString("PlayerName", "Old Hand");
    store.SetInt("UnlockGun3", 3);
  }
  const StoredProfile oldProfile{{"Cash", 777}, {"PlayerName", std::string("Old Hand")}, {"UnlockGun3", 3}};
  const StoredProfile initialised = InitialisedProfile(100, std::to_string(kNowTicks));

  // Runs the first run in a child. `killAtChange` > 0 makes the child kill itself just before
  // that change reaches the file; `ready` is written once the child is about to start.
  pid_t StartChild(int killAtChange, int readyPipe) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    int status = 0;
    try {
      engine::SqliteStore disk(path);
      engine::EngineServices services;
      services.store = std::make_unique<FaultyStore>(disk, killAtChange, [] { std::raise(SIGKILL); });
      engine::Engine engine(std::move(services));
      if (readyPipe >= 0 && ::write(readyPipe, "r", 1) != 1) status = 3;
      PlayerRecordsManager::FirstRunInitialization(100, kNowTicks);
    } catch (...) {
      status = 2;
    }
    ::_exit(status);
  }

  std::filesystem::path folder;
  std::filesystem::path path;
};

TEST_F(FirstRunCrashTest, KilledBeforeAnyChangeReachesTheFileOrAfterTheCommit) {
  int killAt = 1;
  for (;; ++killAt) {
    SeedOldProfile();
    const pid_t child = StartChild(killAt, -1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const StoredProfile after = ReadProfile(path);
    if (WIFSIGNALED(status)) {
      ASSERT_EQ(WTERMSIG(status), SIGKILL);
      SCOPED_TRACE("killed before change " + std::to_string(killAt));
      EXPECT_EQ(after, oldProfile);
      continue;
    }
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(after, initialised);
    break;
  }
  EXPECT_EQ(killAt, 25);  // the erase, 22 writes and the commit were each a place to die
}

TEST_F(FirstRunCrashTest, KilledAtAnyMomentLeavesTheOldOrTheWholeProfile) {
  // Kills from outside at random moments also land inside the store's own commit.
  std::mt19937 random(20240611);
  int old = 0;
  int complete = 0;
  for (int round = 0; round < 40; ++round) {
    SeedOldProfile();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = StartChild(0, ready[1]);
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (started) ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const StoredProfile after = ReadProfile(path);
    SCOPED_TRACE("round " + std::to_string(round));
    if (after == oldProfile) {
      ++old;
    } else {
      EXPECT_EQ(after, initialised);
      ++complete;
    }
  }
  std::printf("killed first runs: %d left the old profile, %d the whole new one\n", old, complete);
}

}  // namespace
