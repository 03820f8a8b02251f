#pragma once
// Runs the real `longshot` program as a child process, the way a player's device would: its
// output is read line by line as it is printed (through a pseudo-terminal, so nothing waits
// in a pipe buffer), and it can be killed outright at a chosen moment.

#include <pty.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/SqliteStore.h"
#include "profile/ProfileTables.h"

namespace robustness {

// The program built with these tests, unless LONGSHOT_HOST_PROGRAM names another build of it.
inline std::string HostProgram() {
  const char* other = std::getenv("LONGSHOT_HOST_PROGRAM");
  return other && *other ? other : LONGSHOT_HOST;
}

struct KillPlan {
  // Kill this long after the start; empty: do not kill on time alone.
  std::optional<std::chrono::microseconds> afterStart;
  // Kill this long after the `triggerCount`-th output line that starts with `trigger`.
  std::string trigger;
  int triggerCount = 1;
  std::chrono::microseconds afterTrigger{0};
  // A run that outlives this is killed and reported as hung.
  std::chrono::milliseconds limit{60'000};
};

struct HostRun {
  bool killed = false;             // by the plan
  bool hung = false;               // killed at the limit
  int exitCode = -1;               // when it exited by itself
  int signal = 0;                  // when a signal ended it
  std::vector<std::string> lines;  // standard output and error, as printed
  std::vector<long long> micros;   // when each line was read, from the start
  std::string raw;                 // every byte as printed
  std::string Output() const {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
  }
};

// Starts `command` (a program and its arguments), reads what it prints and kills it as
// `plan` says.
inline HostRun RunProgram(std::vector<std::string> command, const KillPlan& plan = {}) {
  using Clock = std::chrono::steady_clock;
  termios raw{};
  cfmakeraw(&raw);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, &raw, nullptr);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (auto& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }

  HostRun run;
  const auto start = Clock::now();
  std::optional<Clock::time_point> killAt;
  if (plan.afterStart) killAt = start + *plan.afterStart;
  int triggers = 0;
  std::string partial;
  bool open = true;
  bool sent = false;
  while (open) {
    const auto now = Clock::now();
    if (!sent && killAt && now >= *killAt) {
      kill(pid, SIGKILL);
      run.killed = sent = true;
    }
    if (!sent && now - start > plan.limit) {
      kill(pid, SIGKILL);
      run.hung = sent = true;
    }
    int waitMs = 50;
    if (!sent && killAt)
      waitMs = static_cast<int>(
          std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(*killAt - now).count()));
    pollfd fd{master, POLLIN, 0};
    const int ready = poll(&fd, 1, std::min(waitMs, 50));
    if (ready <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) {
      open = false;  // the child closed the terminal: it has ended
      break;
    }
    partial.append(buffer, static_cast<std::size_t>(got));
    run.raw.append(buffer, static_cast<std::size_t>(got));
    std::size_t end;
    while ((end = partial.find('\n')) != std::string::npos) {
      std::string line = partial.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      partial.erase(0, end + 1);
      if (!sent && !killAt && !plan.trigger.empty() && line.rfind(plan.trigger, 0) == 0 &&
          ++triggers == plan.triggerCount)
        killAt = Clock::now() + plan.afterTrigger;
      run.lines.push_back(std::move(line));
      run.micros.push_back(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    }
  }
  if (!partial.empty()) {
    run.lines.push_back(partial);
    run.micros.push_back(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

// Starts `longshot` with `arguments`, reads what it prints and kills it as `plan` says.
inline HostRun RunHost(const std::vector<std::string>& arguments, const KillPlan& plan = {}) {
  std::vector<std::string> command{HostProgram()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProgram(std::move(command), plan);
}

inline std::filesystem::path WriteScript(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

// Opens the profile the way the game does (which must succeed), closes it, then reads every
// key it holds.
inline StoredProfile ReadProfile(const std::filesystem::path& path) {
  { engine::SqliteStore opened(path); }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("the profile cannot be read back");
  }
  StoredProfile profile;
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, value, typeof(value) FROM prefs", -1, &rows, nullptr);
  while (rows && sqlite3_step(rows) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
    if (type == "integer")
      profile[key] = static_cast<std::int32_t>(sqlite3_column_int64(rows, 1));
    else
      profile[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)),
                                 static_cast<std::size_t>(sqlite3_column_bytes(rows, 1)));
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return profile;
}

inline void RemoveProfile(const std::filesystem::path& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace robustness
