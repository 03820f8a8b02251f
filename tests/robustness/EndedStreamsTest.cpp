// The real program with its streams cut: terminal play whose keyboard input has ended, a
// script whose reader closes the pipe after one line, and outputs (--log, --analytics,
// standard output) on a full disk. None may wait for ever, die at a signal or end with 0 as
// if all went well; each ends by itself with its own code.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ExitCodes.h"
#include "HostProcess.h"
#include "support/ReturningPlayer.h"

extern char** environ;

namespace robustness {
namespace {

namespace fs = std::filesystem;

struct Ended {
  bool exited = false;  // by itself, not at a signal or killed at the limit
  int code = -1;
  int signal = 0;
  std::string errors;  // standard error
};

// Runs the program with these standard input and output descriptors (-1: /dev/null), its
// standard error to a file, and kills it after `limit`.
class Streams {
 public:
  explicit Streams(const fs::path& dir) : dir_(dir) {}

  pid_t Start(const std::vector<std::string>& arguments, int input, int output) {
    std::vector<std::string> words = {HostProgram()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errors = (dir_ / "stderr").string();
    if (input >= 0)
      posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    else
      posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output >= 0)
      posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
  }

  Ended Wait(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(60)) {
    Ended ended;
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ended.errors = "killed after " + std::to_string(limit.count()) + " s: it waited for ever";
        return ended;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ended.exited = WIFEXITED(status);
    ended.code = ended.exited ? WEXITSTATUS(status) : -1;
    ended.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::ifstream in(dir_ / "stderr");
    std::ostringstream text;
    text << in.rdbuf();
    ended.errors = text.str();
    return ended;
  }

 private:
  fs::path dir_;
};

class EndedStreamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("longshot-ended-streams-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    profile_ = (dir_ / "profile.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string WriteScript(const std::string& text) {
    const fs::path file = dir_ / "script.txt";
    std::ofstream(file) << text;
    return file.string();
  }

  fs::path dir_;
  std::string profile_;
};

TEST_F(EndedStreamsTest, TerminalPlayWhoseInputEndedStopsWithItsMessageAndCode6) {
  ::setenv("TERM", "xterm", 0);
  // /dev/null, and a pipe whose writer has gone.
  for (const bool pipeInput : {false, true}) {
    SCOPED_TRACE(pipeInput ? "a pipe with no writer" : "/dev/null");
    int ends[2] = {-1, -1};
    if (pipeInput) {
      ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    }
    const int screen = ::open((dir_ / "screen").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Streams streams(dir_);
    const pid_t pid = streams.Start({"--terminal", "--profile", profile_}, ends[0], screen);
    ASSERT_GT(pid, 0);
    if (pipeInput) {
      ::close(ends[0]);
      ::close(ends[1]);
    }
    ::close(screen);
    const Ended ended = streams.Wait(pid, std::chrono::seconds(30));
    EXPECT_TRUE(ended.exited) << ended.errors;
    EXPECT_EQ(ended.code, app::kExitInputEnded) << ended.errors;
    EXPECT_NE(ended.errors.find("longshot: standard input ended, so no key can come"), std::string::npos)
        << ended.errors;
  }
}

TEST_F(EndedStreamsTest, AReaderThatClosesThePipeEndsTheScriptQuietlyWithCode141) {
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "frames 1\nstatus\n";
  const std::string script = WriteScript(lines);
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  Streams streams(dir_);
  const pid_t pid = streams.Start({"--headless", script, "--profile", profile_}, -1, ends[1]);
  ASSERT_GT(pid, 0);
  ::close(ends[1]);
  // `head -1`: one line, then the reader goes.
  std::string first;
  for (char c; first.find('\n') == std::string::npos && ::read(ends[0], &c, 1) == 1;) first += c;
  ::close(ends[0]);
  EXPECT_EQ(first.rfind("status: ", 0), 0u) << first;
  const Ended ended = streams.Wait(pid);
  EXPECT_TRUE(ended.exited) << "ended by signal " << ended.signal << " " << ended.errors;
  EXPECT_EQ(ended.code, app::kExitReaderGone);
  EXPECT_EQ(ended.errors, "");
}

TEST_F(EndedStreamsTest, AnOutputThatCannotBeWrittenEndsTheRunWithItsMessageAndCode5) {
  // Into a mission and through its start, so the log, the analytics and standard output all
  // have something to write.
  const std::string script = WriteScript(std::string(testing_support::kConsentAndTutorial) +
                                         "await Play 5\nclick Play\nclick Story\nclick \"Mission 1\"\nclick Start\n"
                                         "await Play 10\nclick Play\nwait 2\nstatus\n");
  struct Case {
    std::vector<std::string> arguments;
    bool stdoutFull;
    std::string said;
  };
  const Case cases[] = {
      {{"--log", "/dev/full"}, false, "longshot: cannot write the log file /dev/full: No space left on device"},
      {{"--analytics", "/dev/full"},
       false,
       "longshot: cannot write the analytics file /dev/full: No space left on device"},
      {{}, true, "longshot: cannot write standard output: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    fs::remove(profile_);
    std::vector<std::string> arguments = {"--headless", script, "--profile", profile_};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const int full = c.stdoutFull ? ::open("/dev/full", O_WRONLY | O_CLOEXEC) : -1;
    Streams streams(dir_);
    const pid_t pid = streams.Start(arguments, -1, full);
    ASSERT_GT(pid, 0);
    if (full >= 0) ::close(full);
    const Ended ended = streams.Wait(pid);
    EXPECT_TRUE(ended.exited) << ended.errors;
    EXPECT_EQ(ended.code, app::kExitOutput) << ended.errors;
    EXPECT_NE(ended.errors.find(c.said), std::string::npos) << ended.errors;
    // The line that was running when the game stopped did not fail: the output did.
    EXPECT_EQ(ended.errors.find("line "), std::string::npos) << ended.errors;
  }
  // A log that cannot even be opened is the same kind of failure.
  Streams streams(dir_);
  const pid_t pid =
      streams.Start({"--headless", script, "--profile", profile_, "--log", "/no/such/folder/run.log"}, -1, -1);
  const Ended ended = streams.Wait(pid);
  EXPECT_EQ(ended.code, app::kExitOutput) << ended.errors;
  EXPECT_NE(ended.errors.find("cannot write the log file /no/such/folder/run.log: No such file or directory"),
            std::string::npos)
      << ended.errors;
}

}  // namespace
}  // namespace robustness
