// A profile write that fails, wherever it happens (the first run, a scene load, a template
// created during a mission, hooks run at the end of a batch, the group that ends a mission),
// ends the game with the store's message and exit code 3, and leaves a profile that opens
// and holds whole groups only. Tried with a store that fails on its Nth write, on a small
// file system that is full, and under a file-size limit.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Host.h"
#include "script/ScriptHost.h"
#include "HostProcess.h"
#include "Options.h"
#include "platform/engine/SqliteStore.h"
#include "support/FailingWriteStore.h"
#include "support/ReturningPlayer.h"

namespace robustness {
namespace {

namespace fs = std::filesystem;

// The first run, the consent and the tutorial, then mission 1 played and won.
const std::string kScript =
    std::string(testing_support::kConsentAndTutorial) +
    "await Play 5\nclick Play\nclick Story\nclick \"Mission 1\"\nclick Start\nawait Play 10\nclick Play\n"
    "kill all\nwait 6\nexpect text \"Mission complete\"\nclick Next\nwait 30\n";

// What a profile holds after any prefix of the script, if every group landed whole: the
// first run sets cash and unlocks together; a won mission its unlock and pay together.
void ExpectWholeGroups(const fs::path& profile) {
  if (!fs::exists(profile)) return;  // the very first write failed: nothing was made
  std::unique_ptr<engine::SqliteStore> store;
  ASSERT_NO_THROW(store = std::make_unique<engine::SqliteStore>(profile)) << "the profile no longer opens";
  if (store->GetInt("FirstRun2") != 3) {
    EXPECT_FALSE(store->HasKey("Cash"));
    return;
  }
  EXPECT_EQ(store->GetInt("UnlockGun0"), 3);
  const int unlocked = store->GetInt("LevelsOfStory_One").value_or(0);
  ASSERT_TRUE(unlocked == 1 || unlocked == 2) << unlocked;
  EXPECT_EQ(store->GetInt("Cash"), unlocked == 1 ? 100 : 200) << "a mission's unlock and pay landed apart";
}

// The script's output, which a child of a death test would print among the test's own lines.
void SilenceOutput() { ::dup2(::open("/dev/null", O_WRONLY | O_CLOEXEC), STDOUT_FILENO); }

class FailedWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("longshot-failed-write-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    profile_ = dir_ / "profile.db";
    script_ = WriteScript(dir_ / "script.txt", kScript);
  }
  void TearDown() override {
    if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // The whole game in this process on a store whose `failAt`-th write fails (0: none does).
  int Play(int failAt, int* writes) {
    app::HostOptions options;
    options.headless = true;
    options.script = script_.string();
    options.profile = profile_.string();
    options.contentDir = LONGSHOT_CONTENT_DIR;
    auto store = std::make_unique<testing_support::FailingWriteStore>(
        std::make_unique<engine::SqliteStore>(profile_), testing_support::FailingWriteStore::Nth{failAt, writes});
    app::Hosts hosts;
    hosts.script = [](app::Session& session, const app::HostOptions& options) {
      return app::RunScript(session, options);
    };
    return app::RunWithProfile(options, std::move(store), hosts);
  }

  fs::path dir_, profile_, script_, mount_;
  bool mounted_ = false;
};

TEST_F(FailedWriteTest, EveryWriteOfAPlayThroughMayFailAndEachEndsWithTheMessageAndCode3) {
  // Each game runs in a child of its own (the game keeps a little state per process, as a
  // device does per launch); the first counts the writes of a whole play-through.
  const fs::path counted = dir_ / "writes";
  EXPECT_EXIT(
      {
        int writes = 0;
        SilenceOutput();
        const int code = Play(0, &writes);
        std::ofstream(counted) << writes;
        std::exit(code);
      },
      ::testing::ExitedWithCode(0), "");
  int writes = 0;
  std::ifstream(counted) >> writes;
  ASSERT_GT(writes, 20);
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " of " + std::to_string(writes) + " fails");
    RemoveProfile(profile_);
    EXPECT_EXIT(
        {
          int count = 0;
          SilenceOutput();
          std::exit(Play(n, &count));
        },
        ::testing::ExitedWithCode(3), "longshot: cannot keep the profile");
    ExpectWholeGroups(profile_);
  }
}

// The real program on a file system of a few pages, filled to several levels: every run
// ends by itself with 0 or 3 and leaves a profile that opens.
TEST_F(FailedWriteTest, ANearlyFullDiskEndsWithTheMessageAndCode3AndAProfileThatStillOpens) {
  mount_ = dir_ / "disk";
  fs::create_directories(mount_);
  if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=512k") != 0)
    GTEST_SKIP() << "cannot mount a small file system (" << std::strerror(errno) << ")";
  mounted_ = true;
  const fs::path profile = mount_ / "profile.db";
  const fs::path filler = mount_ / "filler";
  int stopped = 0;
  for (int freeKiB : {0, 4, 8, 12, 16, 20, 24, 32, 40, 48, 64, 96, 128}) {
    SCOPED_TRACE(std::to_string(freeKiB) + " KiB free");
    RemoveProfile(profile);
    fs::remove(filler);
    {
      // Fill page by page until only `freeKiB` are left.
      std::ofstream fill(filler, std::ios::binary);
      const std::string page(4096, 'f');
      while (fs::space(mount_).available > static_cast<std::uintmax_t>(freeKiB) * 1024 && fill.write(page.data(), 4096))
        fill.flush();
    }
    const HostRun run = RunHost({"--headless", script_.string(), "--profile", profile.string()});
    EXPECT_EQ(run.signal, 0) << run.Output();
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.Output();
    if (run.exitCode == 3) {
      ++stopped;
      EXPECT_NE(run.Output().find("longshot: cannot"), std::string::npos) << run.Output();
      EXPECT_EQ(run.Output().find("terminate called"), std::string::npos) << run.Output();
    }
    fs::remove(filler);
    ExpectWholeGroups(profile);
  }
  EXPECT_GT(stopped, 0) << "no size was small enough to fail a write";
}

// `ulimit -f`: the write past the limit fails like a full disk, instead of the file-size
// signal ending the game without a word.
TEST_F(FailedWriteTest, AFileSizeLimitIsAFailedWriteNotASignal) {
  int stopped = 0;
  for (int blocks : {8, 16, 24, 32, 48}) {  // of 512 bytes
    SCOPED_TRACE(std::to_string(blocks) + " blocks");
    RemoveProfile(profile_);
    const HostRun run = RunProgram({"sh", "-c", "ulimit -f " + std::to_string(blocks) + " && exec \"$0\" \"$@\"",
                                    HostProgram(), "--headless", script_.string(), "--profile", profile_.string()});
    EXPECT_EQ(run.signal, 0) << run.Output();
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.Output();
    if (run.exitCode == 3) {
      ++stopped;
      EXPECT_NE(run.Output().find("longshot: cannot"), std::string::npos) << run.Output();
    }
    ExpectWholeGroups(profile_);
  }
  EXPECT_GT(stopped, 0) << "no limit was small enough to fail a write";
}

}  // namespace
}  // namespace robustness
