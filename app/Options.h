#pragma once
// The host's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Where the game is played: chosen by the flags, else by whether there is a display.
enum class HostDisplay { Auto, Window, Terminal };

struct HostOptions {
  bool headless = false;
  bool terminal = false;  // asked for the terminal host by name
  HostDisplay display = HostDisplay::Auto;
  bool touch = false;      // the window's touch layout
  std::string screenshot;  // the window writes the frame on screen here after `frames` frames
  long long frames = 1;
  std::string script;         // headless script file; empty: standard input
  std::string profile;        // the profile database file
  bool resetProfile = false;  // set the profile aside (never deleted) and start a fresh one
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::string contentDir;                  // the authored content folder; empty: none was found
  std::vector<std::string> contentLooked;  // where the default content folder was looked for
  std::string logFile;                     // empty: no log file
  std::string analyticsFile;               // empty: no analytics file
  std::string replay;                      // a recorded mission to play back instead of the game
  bool recordReplays = true;               // every mission played is kept in the replay folder
  std::string frameHashes;                 // playback writes each step's world-state hash here
};

struct OptionsResult {
  std::optional<HostOptions> options;  // empty: stop with exitCode (help, version, a bad option)
  int exitCode = 0;
};

// Reads the command line; prints help or the error itself.
OptionsResult ParseOptions(int argc, const char* const* argv);

// $XDG_DATA_HOME/longshot/profile.db, else ~/.local/share/longshot/profile.db, else a file
// in the working folder. Arguments are the environment's values (null when unset).
std::string DefaultProfilePath(const char* xdgDataHome, const char* home);

// Where the content is looked for when --content does not name it, in order: beside an
// installed program (PREFIX/bin/longshot reads PREFIX/share/longshot), then, for the program
// in the build tree it was built in, the source tree's content folder.
std::vector<std::string> ContentCandidates(const std::filesystem::path& executable);
// The first candidate that is a folder; empty when none is.
std::string DefaultContentDir(const std::filesystem::path& executable);
// This program's own file, from the kernel (a program found through PATH has no folder in
// argv[0]), else argv[0] made absolute.
std::filesystem::path OwnExecutable(const char* argv0);

}  // namespace app
