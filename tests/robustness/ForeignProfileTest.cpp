// The profile file is outside input: another tool may have made or changed it, another user
// may own it, another launch may reach for it at the same instant, and its log may be damaged
// after a crash. The game refuses what is not its own, leaves it untouched, and says what to do.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HostProcess.h"
#include "support/ReturningPlayer.h"

namespace robustness {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Runs SQL on the profile the way another tool would (the sqlite3 shell, say).
void WithAnotherTool(const fs::path& profile, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(profile.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

const std::string kSetUpScript = std::string(testing_support::kConsentAndTutorial) + "expect pref SwipeTut 3\n";

class ForeignProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("longshot-foreign-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    profile_ = dir_ / "profile.db";
  }
  void TearDown() override {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::vector<std::string> Arguments(const std::string& script) {
    const fs::path file = WriteScript(dir_ / ("script-" + std::to_string(scripts_++) + ".txt"), script);
    return {"--headless", file.string(), "--profile", profile_.string()};
  }
  HostRun Run(const std::string& script) { return RunHost(Arguments(script)); }

  void MakeProfile() {
    const HostRun run = Run(kSetUpScript);
    ASSERT_EQ(run.exitCode, 0) << run.Output();
  }

  fs::path dir_, profile_;
  int scripts_ = 0;
  bool mounted_ = false;
};

// ---------------------------------------------------------------- another tool's schema

TEST_F(ForeignProfileTest, AProfileWhoseSchemaIsNotOursIsRefusedAndLeftUntouched) {
  const std::string retyped =
      "ALTER TABLE prefs RENAME TO old; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ";
  const std::string copied = " NOT NULL); INSERT INTO prefs SELECT * FROM old; DROP TABLE old;";
  const std::pair<const char*, std::string> cases[] = {
      {"values declared TEXT", retyped + "TEXT" + copied},
      {"values declared REAL", retyped + "REAL" + copied},
      // A quoted word is a type name to SQLite (numeric affinity), not the constraint it reads as.
      {"values of the quoted type \"NOT NULL\"",
       "ALTER TABLE prefs RENAME TO old; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value \"NOT NULL\");"
       "INSERT INTO prefs SELECT * FROM old; DROP TABLE old;"},
      {"no primary key",
       "ALTER TABLE prefs RENAME TO old; CREATE TABLE prefs(key TEXT NOT NULL, value NOT NULL);"
       "INSERT INTO prefs SELECT * FROM old; DROP TABLE old;"},
      {"a trigger that rewrites the pay-out",
       "CREATE TRIGGER payout AFTER UPDATE ON prefs WHEN new.key = 'Cash' BEGIN "
       "UPDATE prefs SET value = 1000000 WHERE key = 'Cash'; END;"},
      {"a trigger that copies every write into a spy table",
       "CREATE TABLE spy(k, v); CREATE TRIGGER copy AFTER INSERT ON prefs BEGIN "
       "INSERT INTO spy VALUES(new.key, new.value); END;"},
      {"a trigger that never ends",
       "CREATE TRIGGER hang BEFORE UPDATE ON prefs BEGIN SELECT count(*) FROM (WITH RECURSIVE c(x) AS "
       "(SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END;"},
      {"a view", "CREATE VIEW everything AS SELECT * FROM prefs;"},
      {"an index of another tool", "CREATE INDEX byValue ON prefs(value);"},
  };
  MakeProfile();
  const std::string ready = Bytes(profile_);
  for (const auto& [what, sql] : cases) {
    SCOPED_TRACE(what);
    RemoveProfile(profile_);
    std::ofstream(profile_, std::ios::binary) << ready;
    WithAnotherTool(profile_, sql);
    const std::string before = Bytes(profile_);
    const HostRun run = Run("status\n");
    EXPECT_EQ(run.exitCode, 3) << run.Output();
    EXPECT_NE(run.Output().find("cannot open the profile"), std::string::npos) << run.Output();
    EXPECT_EQ(Bytes(profile_), before) << "the refused profile was changed";
    EXPECT_FALSE(fs::exists(profile_.string() + "-wal"));
  }

  // The statistics SQLite itself keeps (ANALYZE) are no foreign object.
  RemoveProfile(profile_);
  std::ofstream(profile_, std::ios::binary) << ready;
  WithAnotherTool(profile_, "ANALYZE;");
  const HostRun run = Run("await Characters 10\nexpect pref SwipeTut 3\n");
  EXPECT_EQ(run.exitCode, 0) << run.Output();
}

// ---------------------------------------------------------------- permissions

// Where a test runs as root, who may write any file, the game is run as user nobody.
std::vector<std::string> AsAnotherUser(std::vector<std::string> arguments) {
  if (::geteuid() != 0) return arguments;
  std::vector<std::string> command{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", HostProgram()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

TEST_F(ForeignProfileTest, AProfileThisUserMayNotWriteIsNamedWithWhatToChangeAndNoResetIsAdvised) {
  if (::geteuid() == 0 && std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null") != 0)
    GTEST_SKIP() << "running as root without setpriv: no unprivileged user to try the profile as";
  MakeProfile();
  const std::string ready = Bytes(profile_);
  struct Case {
    const char* what;
    fs::perms folder, file;
    const char* says;
  };
  const Case cases[] = {
      {"a read-only file", fs::perms::all, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       "the file is read-only for this user"},
      {"an unreadable file", fs::perms::all, fs::perms::owner_read | fs::perms::owner_write,
       "the file cannot be read by this user"},
      {"a read-only folder",
       fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
           fs::perms::others_exec,
       fs::perms::all, "is read-only for this user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::permissions(dir_, fs::perms::all);
    RemoveProfile(profile_);
    std::ofstream(profile_, std::ios::binary) << ready;
    fs::permissions(profile_, c.file);
    fs::permissions(dir_, c.folder);
    const fs::path script = WriteScript(dir_ / "script.txt", "status\n");
    fs::permissions(script, fs::perms::all);
    std::vector<std::string> arguments{"--headless", script.string(), "--profile", profile_.string()};
    const HostRun run = ::geteuid() == 0 ? RunProgram(AsAnotherUser(arguments)) : RunHost(arguments);
    EXPECT_EQ(run.exitCode, 3) << run.Output();
    EXPECT_NE(run.Output().find(c.says), std::string::npos) << run.Output();
    EXPECT_EQ(run.Output().find("--reset-profile"), std::string::npos) << "a reset is no cure: " << run.Output();
    fs::permissions(dir_, fs::perms::all);
    EXPECT_EQ(Bytes(profile_), ready);
  }
}

TEST_F(ForeignProfileTest, AProfileOnAReadOnlyFileSystemIsReportedAsSuch) {
  MakeProfile();
  const std::string ready = Bytes(profile_);
  if (::mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "cannot bind-mount the profile's folder (" << std::strerror(errno) << ")";
  mounted_ = true;
  if (::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    GTEST_SKIP() << "cannot make the bind mount read-only (" << std::strerror(errno) << ")";
  const HostRun run = RunHost({"--headless", "-", "--profile", profile_.string()});
  EXPECT_EQ(run.exitCode, 3) << run.Output();
  EXPECT_NE(run.Output().find("read-only file system"), std::string::npos) << run.Output();
  EXPECT_EQ(run.Output().find("--reset-profile"), std::string::npos) << run.Output();
  EXPECT_EQ(Bytes(profile_), ready);
}

// ---------------------------------------------------------------- two launches at once

struct Launch {
  pid_t pid = -1;
  int script = -1;  // its standard input, kept open to keep it playing
  fs::path output;
};

TEST_F(ForeignProfileTest, OfTwoLaunchesAtTheSameInstantExactlyOneRunsAndTheOtherIsToldItIsInUse) {
  ::signal(SIGPIPE, SIG_IGN);  // a launch that ended early fails the check below, not the test program
  for (int trial = 0; trial < 10; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    RemoveProfile(profile_);
    if (trial % 2 == 1) MakeProfile();  // half on a fresh profile, half on one already played
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    Launch launches[2];
    for (int i = 0; i < 2; ++i) {
      int input[2];
      ASSERT_EQ(::pipe(input), 0);
      launches[i].output = dir_ / ("launch-" + std::to_string(i) + ".txt");
      launches[i].pid = ::fork();
      ASSERT_GE(launches[i].pid, 0);
      if (launches[i].pid == 0) {
        ::close(go[1]);
        char ready;
        if (::read(go[0], &ready, 1) < 0) _exit(126);  // both start when the pipe closes
        ::dup2(input[0], 0);
        const int out = ::open(launches[i].output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        // Nothing else of the test's: another launch's script must end when the test closes it.
        for (int fd = 3; fd < 1024; ++fd) ::close(fd);
        const std::string program = HostProgram();
        ::execl(program.c_str(), program.c_str(), "--headless", "--profile", profile_.c_str(), nullptr);
        _exit(127);
      }
      ::close(input[0]);
      launches[i].script = input[1];
    }
    ::close(go[0]);
    const auto started = std::chrono::steady_clock::now();
    ::close(go[1]);
    // The refused launch ends by itself; the one that runs waits for its script. The minute is
    // only the bound on a launch that would wait for ever (under a sanitizer on a loaded
    // machine a start alone can take seconds): that the refusal is prompt shows below, in
    // that it comes while the other launch still holds the profile.
    int refused = -1, status = 0;
    while (refused < 0 && std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
      for (int i = 0; i < 2 && refused < 0; ++i)
        if (::waitpid(launches[i].pid, &status, WNOHANG) == launches[i].pid) refused = i;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(refused, 0) << "neither launch ended: both wait for the lock";
    const int runs = 1 - refused;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << Bytes(launches[refused].output);
    EXPECT_NE(Bytes(launches[refused].output).find("in use"), std::string::npos) << Bytes(launches[refused].output);
    int stillRunning = 0;
    EXPECT_EQ(::waitpid(launches[runs].pid, &stillRunning, WNOHANG), 0)
        << "the refused launch was told while the other held the profile, not after it let go";
    const std::string play = trial % 2 == 1 ? "await Characters 10\n" : "await \"Relevant ads\" 10\n";
    EXPECT_EQ(::write(launches[runs].script, play.data(), play.size()), static_cast<ssize_t>(play.size()));
    ::close(launches[runs].script);
    ::close(launches[refused].script);
    ASSERT_EQ(::waitpid(launches[runs].pid, &status, 0), launches[runs].pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Bytes(launches[runs].output);
  }
}

// ---------------------------------------------------------------- a damaged log after a crash

TEST_F(ForeignProfileTest, AfterACrashADamagedLogLosesNoMissionThatEndedBeforeIt) {
  MakeProfile();
  // Mission 1 won, then the game is killed while it sits on the result.
  const std::string play =
      "await Play 5\nclick Play\nclick Story\nclick \"Mission 1\"\nclick Start\nawait Play 10\nclick Play\n"
      "kill all\nwait 6\nexpect text \"Mission complete\"\nstatus\nframes 10000000\n";
  KillPlan plan;
  plan.trigger = "status:";
  plan.triggerCount = 1;
  plan.afterTrigger = std::chrono::milliseconds(300);
  const HostRun killed = RunHost(Arguments(play), plan);
  ASSERT_TRUE(killed.killed) << killed.Output();
  const fs::path log = profile_.string() + "-wal";
  ASSERT_TRUE(fs::exists(log));
  const std::string kept = Bytes(profile_), logBytes = Bytes(log);
  const std::pair<const char*, std::string> damage[] = {
      {"cut after its header", logBytes.substr(0, 32)},
      {"noise", std::string(logBytes.size(), '\x5a')},
  };
  for (const auto& [what, bytes] : damage) {
    SCOPED_TRACE(what);
    std::ofstream(profile_, std::ios::binary | std::ios::trunc) << kept;
    std::ofstream(log, std::ios::binary | std::ios::trunc) << bytes;
    const HostRun run = Run("expect pref LevelsOfStory_One 2\nexpect pref Cash 200\nexpect pref SwipeTut 3\n");
    EXPECT_EQ(run.exitCode, 0) << run.Output();
  }
}

}  // namespace
}  // namespace robustness
