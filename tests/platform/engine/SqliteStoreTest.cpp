// The profile file: what it keeps, what it refuses to open, and what survives a killed game.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FlakyDisk.h"
#include "platform/engine/SqliteStore.h"
#include "support/DamagedLog.h"

using engine::SqliteStore;
using engine::StoreError;
using engine::StoreTransaction;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// A missing file gives an empty string, because a stream that failed to open is at its end at
// once. ExpectRefused relies on this when there is no log to compare.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A child process running `body`, reporting through a pipe; the parent reads what it said.
class Child {
 public:
  // The child runs `body` inside this constructor and never returns from it. It leaves with code 0
  // when `body` returns and with 3 when a std::exception escapes, after reporting the message as
  // an "error" line. Tests tell the two apart through Wait.
  explicit Child(const std::function<void(FILE* report)>& body) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      FILE* report = fdopen(fds[1], "w");
      // Unbuffered, so each line is in the pipe as soon as it is printed. Buffered lines would be
      // lost to SIGKILL, and _exit does not flush them either.
      setvbuf(report, nullptr, _IONBF, 0);
      int code = 0;
      try {
        body(report);
      } catch (const std::exception& e) {
        std::fprintf(report, "error %s\n", e.what());
        code = 3;
      }
      // _exit skips static destructors and exit handlers, and the forked copies of the parent's
      // locals, such as an open store or the fixture, are not destroyed in the child.
      _exit(code);
    }
    // The parent has to drop its own copy of the write end, or ReadLine would wait forever instead
    // of seeing the end once the child is gone.
    close(fds[1]);
    from_ = fdopen(fds[0], "r");
  }
  // An ASSERT may leave a test while its child still loops, so a child not yet waited for is
  // killed and reaped here.
  ~Child() {
    if (pid_ > 0) Kill();
    if (from_) fclose(from_);
  }
  // The next line the child reported; empty once it has gone.
  std::string ReadLine() {
    // A line longer than 4095 characters would come back in pieces. An empty line from the child
    // would look the same as its end, so bodies always report some text.
    char line[4096];
    if (!fgets(line, sizeof line, from_)) return {};
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  // SIGKILL cannot be caught, so no destructor in the child closes the store or rolls anything
  // back. Lines already in the pipe can still be read afterwards. pid_ must still name the child,
  // which is why the destructor tests it first.
  void Kill() {
    kill(pid_, SIGKILL);
    Wait();
  }
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    // The id may be reused once the child is reaped, so it is forgotten and the destructor sends
    // no signal.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* from_ = nullptr;
};

class SqliteStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/longshot-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    // Only `dir` exists at this point. Cases that write the file by hand must create the folders
    // above it first.
    profile = dir / "saves" / "player" / "profile.db";
  }
  void TearDown() override { fs::remove_all(dir); }

  // A real profile of a few pages, closed cleanly.
  void MakeProfile() {
    SqliteStore store(profile);
    // Forty notes of 300 characters are 12,000 bytes of text, so the file reaches well past byte
    // 8192, where the noise case below stops overwriting.
    for (int i = 0; i < 40; ++i) store.SetString("Note" + std::to_string(i), std::string(300, 'a' + i % 26));
    store.SetInt("Cash", 100);
  }

  // Tries to open the profile and checks that the error names the file and the reason, and that
  // the attempt left the file and its side files as they were. It also serves while another store
  // holds the profile open, so that store may not have a -shm file either.
  void ExpectRefused(const std::string& reason) {
    const std::string before = ReadBytes(profile);
    const std::string log = profile.string() + "-wal";
    // A profile in use may already have a log, which must stay byte for byte the same; one without
    // a log must not gain one.
    const bool hadLog = fs::exists(log);
    const std::string logBefore = ReadBytes(log);
    try {
      SqliteStore store(profile);
      ADD_FAILURE() << "opened a profile that should be refused";
    } catch (const StoreError& e) {
      EXPECT_THAT(e.what(), HasSubstr(profile.string()));
      EXPECT_THAT(e.what(), HasSubstr(reason));
    }
    EXPECT_EQ(ReadBytes(profile), before) << "a refused file was changed";
    EXPECT_EQ(fs::exists(log), hadLog) << "a write-ahead log was made for a refused file";
    EXPECT_EQ(ReadBytes(log), logBefore);
    EXPECT_FALSE(fs::exists(profile.string() + "-shm"));
  }

  fs::path dir;
  fs::path profile;
};

TEST_F(SqliteStoreTest, KeepsEveryKindAcrossReopen) {
  {
    SqliteStore store(profile);  // its folders are made on the way
    store.SetInt("Cash", 100);
    store.SetInt("Cash", -30);
    store.SetInt("Min", INT32_MIN);
    store.SetInt("Max", INT32_MAX);
    // The quotes and the semicolon would break or end a statement if the value were pasted into
    // SQL text.
    store.SetString("PlayerName", "Agent \"O'Neil\"; DROP TABLE prefs;--");
    store.SetString("Empty", "");
    store.SetString("Map", "1");
    store.SetInt("Map", 2);  // a key holds the kind written last
    store.SetInt("Gone", 1);
    store.DeleteKey("Gone");
    store.DeleteKey("NeverWritten");
  }
  // The first store is closed by its scope before this one opens, since a profile still in use is
  // refused. What is read here therefore comes from the file.
  SqliteStore store(profile);
  EXPECT_EQ(store.GetInt("Cash"), -30);
  EXPECT_EQ(store.GetInt("Min"), INT32_MIN);
  EXPECT_EQ(store.GetInt("Max"), INT32_MAX);
  EXPECT_EQ(store.GetString("PlayerName"), "Agent \"O'Neil\"; DROP TABLE prefs;--");
  EXPECT_EQ(store.GetString("Empty"), "");
  EXPECT_EQ(store.GetInt("Map"), 2);
  EXPECT_FALSE(store.HasKey("Gone"));
  EXPECT_EQ(store.GetInt("Gone"), std::nullopt);

  // Reading a key as the other kind reads as absent, though the key is there.
  EXPECT_EQ(store.GetString("Cash"), std::nullopt);
  EXPECT_EQ(store.GetInt("PlayerName"), std::nullopt);
  // An empty string is still a stored text: it is neither an integer nor an absent key.
  EXPECT_EQ(store.GetInt("Empty"), std::nullopt);
  EXPECT_TRUE(store.HasKey("Empty"));

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("Cash"));
  EXPECT_FALSE(store.HasKey("PlayerName"));
}

TEST_F(SqliteStoreTest, StoresIntegersAsIntegersAndTextAsText) {
  {
    SqliteStore store(profile);
    store.SetInt("Cash", 100);
    // Text made only of digits is the telling case: a column with integer or numeric affinity
    // would turn it into an integer, and typeof would show that.
    store.SetString("LastChestOpen", "638000000000000000");
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(profile.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // Closes the connection even when an ASSERT below returns early.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  std::vector<std::string> rows;
  auto collect = [](void* out, int, char** values, char**) {
    static_cast<std::vector<std::string>*>(out)->push_back(std::string(values[0]) + "=" + values[1]);
    // Any other value than 0 would make sqlite3_exec stop and report an abort.
    return 0;
  };
  ASSERT_EQ(sqlite3_exec(raw, "SELECT key, typeof(value) FROM prefs ORDER BY key", collect, &rows, nullptr), SQLITE_OK);
  EXPECT_EQ(rows, (std::vector<std::string>{"Cash=integer", "LastChestOpen=text"}));
  rows.clear();
  auto first = [](void* out, int, char** values, char**) {
    static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
    return 0;
  };
  // WAL mode is recorded in the database file itself, so this separate connection sees what the
  // store chose.
  ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode", first, &rows, nullptr), SQLITE_OK);
  EXPECT_EQ(rows, std::vector<std::string>{"wal"});
}

TEST_F(SqliteStoreTest, GroupsLandWholeOrNotAtAll) {
  {
    SqliteStore store(profile);
    store.SetInt("Cash", 100);
    {
      StoreTransaction purchase(store);
      store.SetInt("Cash", 20);
      store.SetInt("UnlockGun2", 3);
      {
        StoreTransaction inner(store);
        store.SetInt("CurrentlySelectedGun", 2);
      }  // the inner scope alone rolls back
      EXPECT_EQ(store.GetInt("CurrentlySelectedGun"), std::nullopt);
      EXPECT_EQ(store.GetInt("Cash"), 20);  // the group reads its own writes
      purchase.Commit();
    }
    {
      // Never committed, so its end restores Cash to 20 and brings UnlockGun2 back.
      StoreTransaction abandoned(store);
      store.SetInt("Cash", 0);
      store.DeleteKey("UnlockGun2");
      {
        StoreTransaction inner(store);
        store.SetInt("Energy", 10);
        inner.Commit();  // an inner commit does not make it land
      }
    }
    EXPECT_EQ(store.GetInt("Energy"), std::nullopt);
  }
  SqliteStore store(profile);
  EXPECT_EQ(store.GetInt("Cash"), 20);
  EXPECT_EQ(store.GetInt("UnlockGun2"), 3);
  EXPECT_FALSE(store.HasKey("CurrentlySelectedGun"));
  EXPECT_FALSE(store.HasKey("Energy"));
}

TEST_F(SqliteStoreTest, RefusesFilesThatAreNotSoundProfiles) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a text file",
       [](const fs::path& p) {
         fs::create_directories(p.parent_path());
         WriteBytes(p, std::string(5000, 'x') + "\nnot a profile\n");
       },
       "not a profile database"},
      {"a truncated profile",
       [this](const fs::path& p) {
         MakeProfile();
         // The header survives the cut, so the file still passes for a database but is shorter
         // than its contents need. The reason must then be damage, not a foreign file.
         fs::resize_file(p, fs::file_size(p) / 2);
       },
       "damaged"},
      {"a profile with noise over a page",
       [this](const fs::path& p) {
         MakeProfile();
         std::string bytes = ReadBytes(p);
         // A fixed seed gives the same noise on every run.
         std::mt19937 noise(7);
         // The first 4096 bytes, with the file header, stay intact, so the damage lies further in
         // and has to be looked for.
         for (std::size_t i = 4096; i < 8192 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(noise());
         WriteBytes(p, bytes);
       },
       "damaged"},
      {"another program's database",
       [](const fs::path& p) {
         fs::create_directories(p.parent_path());
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         // A sound SQLite file, but without the profile's own table, so being readable is not
         // enough to be accepted.
         sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       "not a profile database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears side files along with the profile, so no case inherits a log from the one before.
    fs::remove_all(profile.parent_path());
    c.make(profile);
    ExpectRefused(c.reason);
  }
}

TEST_F(SqliteStoreTest, AReadOrLockTheDiskFailsOnceIsNoDamagedFile) {
  MakeProfile();
  { SqliteStore(profile).SetInt("Cash", 40); }
  for (const bool lock : {false, true}) {
    SCOPED_TRACE(lock ? "a lock" : "a read");
    {
      engine_test::FlakyDisk disk;
      (lock ? disk.failNextLock : disk.failNextRead) = true;
      try {
        SqliteStore store(profile);
        ADD_FAILURE() << "opened through a failed " << (lock ? "lock" : "read");
      } catch (const StoreError& e) {
        // The kind matters as much as the text: a passing disk error must not be taken for a
        // damaged profile.
        EXPECT_EQ(e.kind(), StoreError::Kind::ReadFailed) << e.what();
        EXPECT_THAT(e.what(), HasSubstr("try again"));
        EXPECT_THAT(e.what(), testing::Not(HasSubstr("damaged")));
      }
    }
    EXPECT_EQ(SqliteStore(profile).GetInt("Cash"), 40) << "the file was sound all along";
  }
}

TEST_F(SqliteStoreTest, RefusesAProfileInUseByAnotherGame) {
  MakeProfile();
  auto game = std::make_unique<SqliteStore>(profile);
  game->SetInt("Cash", 150);
  // POSIX file locks belong to a process and do not conflict within it, so a second store here and
  // one in another process are separate cases.
  ExpectRefused("in use");  // a second game in this process

  Child other([&](FILE* report) {
    SqliteStore second(profile);
    std::fprintf(report, "opened\n");
  });
  const std::string said = other.ReadLine();
  // Code 3 means the constructor threw. Had it succeeded, the child would have said "opened" and
  // left with 0.
  EXPECT_EQ(other.Wait(), 3) << said;
  EXPECT_THAT(said, HasSubstr(profile.string()));
  EXPECT_THAT(said, HasSubstr("in use"));

  game.reset();
  SqliteStore afterwards(profile);
  EXPECT_EQ(afterwards.GetInt("Cash"), 150);
}

TEST_F(SqliteStoreTest, KilledGameLosesNoFinishedWrite) {
  Child game([&](FILE* report) {
    SqliteStore store(profile);
    for (int i = 0;; ++i) {
      store.SetInt("Write" + std::to_string(i), i);
      // Printed only after SetInt has returned, so every number in the pipe stands for a finished
      // write.
      std::fprintf(report, "%d\n", i);
    }
  });
  int last = -1;
  while (last < 200) {
    const std::string line = game.ReadLine();
    ASSERT_FALSE(line.empty()) << "the game stopped before it was killed";
    last = std::stoi(line);
  }
  game.Kill();
  // The child may have gone on writing between the last line read and the kill. The lines left in
  // the pipe raise `last` to the newest write it reported.
  for (std::string line; !(line = game.ReadLine()).empty();) last = std::stoi(line);

  SqliteStore store(profile);
  for (int i = 0; i <= last; ++i) ASSERT_EQ(store.GetInt("Write" + std::to_string(i)), i) << "write " << i;
}

TEST_F(SqliteStoreTest, WhenEveryFoldIsSlowADamagedLogStillLosesAtMostTheLastGroup) {
  // A budget no fold can meet: each one counts as slow, so each may be put off.
  SqliteStore store(profile, std::chrono::microseconds{-1});
  const fs::path copy = dir / "damaged.db";
  constexpr int kGroups = 6;
  for (int group = 1; group <= kGroups; ++group) {
    StoreTransaction together(store);
    store.SetInt("Group" + std::to_string(group), group);
    store.SetInt("Cash", 100 * group);
    together.Commit();
    const auto damaged = testing_support::OpenWithDamagedLog(profile, copy);
    // Every group before the newest must survive the damage. After group 3, groups 1 and 2 have to
    // be there, while the third may be lost.
    for (int kept = 1; kept < group; ++kept)
      EXPECT_EQ(damaged->GetInt("Group" + std::to_string(kept)), kept) << "after group " << group;
    // Cash may lag by one group: after group 3 it is at least 200. After group 1 the bound is 0,
    // so a missing Cash passes too.
    EXPECT_GE(damaged->GetInt("Cash").value_or(0), 100 * (group - 1)) << "after group " << group;
  }
  // A screen change folds the one left waiting.
  store.CatchUpAtScreenChange();
  EXPECT_FALSE(store.checkpointDue());
  // With nothing left waiting, damage to the log may no longer cost even the last group.
  EXPECT_EQ(testing_support::OpenWithDamagedLog(profile, copy)->GetInt("Group" + std::to_string(kGroups)), kGroups);
}

TEST_F(SqliteStoreTest, KilledGameLeavesNoHalfGroup) {
  // Killed inside an open group: none of it lands, the write before it does.
  {
    Child game([&](FILE* report) {
      SqliteStore store(profile);
      store.SetInt("Cash", 100);
      StoreTransaction purchase(store);
      store.SetInt("Cash", 20);
      for (int i = 0; i < 500; ++i) store.SetInt("UnlockGun" + std::to_string(i), 3);
      std::fprintf(report, "inside\n");
      // Holds the group open until the signal comes. Returning would run the destructors, and the
      // test would then show an orderly rollback instead of a kill.
      pause();
    });
    ASSERT_EQ(game.ReadLine(), "inside");
    game.Kill();
  }
  {
    SqliteStore store(profile);
    EXPECT_EQ(store.GetInt("Cash"), 100);
    EXPECT_FALSE(store.HasKey("UnlockGun0"));
    EXPECT_FALSE(store.HasKey("UnlockGun499"));
  }
  // Killed at any moment of a run of groups: every group is whole, and every committed one is there.
  Child game([&](FILE* report) {
    SqliteStore store(profile);
    for (int round = 1;; ++round) {
      StoreTransaction group(store);
      for (int k = 0; k < 20; ++k) store.SetInt("Group" + std::to_string(k), round);
      group.Commit();
      std::fprintf(report, "%d\n", round);
    }
  });
  int committed = 0;
  while (committed < 50) {
    const std::string line = game.ReadLine();
    ASSERT_FALSE(line.empty());
    committed = std::stoi(line);
  }
  // Lets the child run on for a few milliseconds, so that the kill can fall anywhere within a
  // later group.
  usleep(3000);
  game.Kill();
  for (std::string line; !(line = game.ReadLine()).empty();) committed = std::stoi(line);
  SqliteStore store(profile);
  const auto round = store.GetInt("Group0");
  ASSERT_TRUE(round.has_value());
  // Not equality, because the kill may fall after a commit and before its report: with 57 as the
  // last line, the file may hold round 58.
  EXPECT_GE(*round, committed);
  // All twenty keys are written in each round, so any key that differs from Group0 would betray a
  // half-landed group.
  for (int k = 1; k < 20; ++k) EXPECT_EQ(store.GetInt("Group" + std::to_string(k)), round) << "key " << k;
}

TEST_F(SqliteStoreTest, AWriteThatCannotBeKeptIsReportedAndEarlierOnesStay) {
  // The game's file size limit stands in for a full disk.
  Child game([&](FILE* report) {
    SqliteStore store(profile);
    // By default, writing past the limit kills the process with this signal. Ignored, the write
    // fails with an error that the store can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    // Sixteen notes of 16 KiB already fill 256 KiB, so the endless loop is bound to meet a failing
    // write. The limit holds for the child alone, and pipes are not subject to it, so the report
    // still gets through.
    limit.rlim_cur = limit.rlim_max = 256 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    for (int i = 0;; ++i) {
      store.SetString("Note" + std::to_string(i), std::string(16 * 1024, 'n'));
      std::fprintf(report, "%d\n", i);
    }
  });
  int last = -1;
  std::string said;
  for (std::string line; !(line = game.ReadLine()).empty();) {
    if (line.rfind("error", 0) == 0) {
      said = line;
    } else {
      last = std::stoi(line);
    }
  }
  EXPECT_EQ(game.Wait(), 3);
  EXPECT_THAT(said, HasSubstr(profile.string()));
  // The failed write is the one after the last reported: if 5 was the last number, the error must
  // name Note6.
  EXPECT_THAT(said, HasSubstr("setting \"Note" + std::to_string(last + 1) + "\" failed"));
  // Without at least one kept note, the loop below would check nothing.
  ASSERT_GE(last, 0);
  SqliteStore store(profile);
  for (int i = 0; i <= last; ++i) EXPECT_TRUE(store.HasKey("Note" + std::to_string(i))) << "note " << i;
}

}  // namespace
