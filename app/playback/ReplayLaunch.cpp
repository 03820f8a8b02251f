#include "playback/ReplayLaunch.h"

#include <spawn.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace app {

pid_t WatchReplay(const std::filesystem::path& replay, const std::string& contentDir, ReplayScreen screen,
                  std::string& problem) {
  // The program that is running now, wherever it was started from.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    problem = "cannot find the game's own program: " + error.message();
    return -1;
  }
  std::vector<std::string> words = {self.string(), "--replay", replay.string(),
                                    screen == ReplayScreen::Window ? "--window" : "--terminal"};
  if (!contentDir.empty()) words.insert(words.end(), {"--content", contentDir});
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  // Arguments go to the program as they are, never through a shell.
  const int failed = ::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed != 0) {
    problem = std::string("cannot start the replay: ") + std::strerror(failed);
    return -1;
  }
  return child;
}

}  // namespace app
