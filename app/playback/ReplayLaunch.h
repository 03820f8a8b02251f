#pragma once
// Watching a replay from the game: in a process of its own (`longshot --replay FILE`), since a
// replay plays in a session of its own against its recorded profile, and the player's session
// goes on untouched beside it.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace app {

enum class ReplayScreen { Window, Terminal };

// Starts this program on the replay, in a window or on this terminal, with this game's content.
// The child's process id, or -1 with `problem` saying why it could not start.
pid_t WatchReplay(const std::filesystem::path& replay, const std::string& contentDir, ReplayScreen screen,
                  std::string& problem);

}  // namespace app
