#pragma once
// The host's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
  std::string contentDir;     // the authored content folder
  std::string logFile;        // empty: no log file
  std::string analyticsFile;  // empty: no analytics file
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

// The source tree's content folder when it exists, else the folder "content" beside the
// executable.
std::string DefaultContentDir(std::string_view executablePath);

}  // namespace app
