/*
 * Turns the command line into HostOptions, or into an exit code when the program should stop.
 * ParseOptions first sets the default that comes from the environment, lets CLI11 write the given
 * values straight into the struct, then settles what depends on whether an option was given at
 * all. The default content folder is worked out from the program's own path, through
 * OwnExecutable, ContentCandidates and DefaultContentDir.
 */
#include "Options.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "Version.h"

namespace app {

std::string DefaultProfilePath(const char* xdgDataHome, const char* home) {
  namespace fs = std::filesystem;
  // An empty or relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
    return (fs::path(xdgDataHome) / "longshot" / "profile.db").string();
  // An empty HOME counts as unset, since joining onto it would give a path relative to the working
  // folder.
  if (home && *home) return (fs::path(home) / ".local" / "share" / "longshot" / "profile.db").string();
  return "longshot-profile.db";
}

std::vector<std::string> ContentCandidates(const std::filesystem::path& executable) {
  namespace fs = std::filesystem;
  std::vector<std::string> candidates;
  const fs::path folder = executable.parent_path();
  // Two steps up from the file: /opt/game/bin/longshot looks in /opt/game/share/longshot.
  candidates.push_back((folder.parent_path() / "share" / "longshot").lexically_normal().string());
#if defined(LONGSHOT_BUILD_APP_DIR) && defined(LONGSHOT_CONTENT_DIR)
  // Only the program that still stands where it was built reads the source tree: a copy
  // installed elsewhere must never quietly play a checkout's content.
  std::error_code error;
  // equivalent compares the folders themselves, not their spelling, so a symlinked path still
  // matches. With an error code it returns false instead of throwing when the build folder no
  // longer exists.
  if (fs::equivalent(folder, LONGSHOT_BUILD_APP_DIR, error)) candidates.push_back(LONGSHOT_CONTENT_DIR);
#endif
  return candidates;
}

std::string DefaultContentDir(const std::filesystem::path& executable) {
  for (const auto& candidate : ContentCandidates(executable)) {
    std::error_code error;
    // The error code form makes a missing or unreadable candidate a plain false, and the search
    // moves on to the next.
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  }
  return {};
}

std::filesystem::path OwnExecutable(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Where /proc is not available this sets the error, and argv[0] is used instead.
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error && !self.empty()) return self;
  if (!argv0 || !*argv0) return {};
  fs::path given = fs::absolute(argv0, error);
  return error ? fs::path(argv0) : given;
}

OptionsResult ParseOptions(int argc, const char* const* argv) {
  namespace fs = std::filesystem;
  HostOptions options;
  // Set before the options are declared, because capture_default_str copies the current value into
  // the help text.
  options.profile = DefaultProfilePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  const fs::path executable = OwnExecutable(argc > 0 ? argv[0] : nullptr);

  CLI::App cli{"Longshot: sniper missions in a window or the terminal, or headless from a script."};
  cli.name("longshot");
  cli.set_version_flag("--version", VersionLine(), "Print the version and the commit it was built from");
  // The script name is optional, so an empty `script` cannot tell whether the option was given;
  // its count decides that after parsing.
  auto* headless =
      cli.add_option("--headless", options.script, "Run the script protocol from SCRIPT (standard input when omitted)")
          ->expected(0, 1)
          ->type_name("[SCRIPT]");
  bool windowFlag = false;
  auto* window = cli.add_flag("--window", windowFlag, "Play in a window (with --headless: run the script in one)");
  auto* terminal = cli.add_flag("--terminal", options.terminal, "Play in the terminal even when there is a display");
  window->excludes(terminal);
  headless->excludes(terminal);
  cli.add_flag("--touch", options.touch, "In the window, play with the touch layout");
  cli.add_option("--screenshot", options.screenshot, "Open the window, run the frames, write the screen as a PNG")
      ->type_name("PATH");
  cli.add_option("--frames", options.frames, "Frames to run before --screenshot")
      ->check(CLI::Range(1LL, 6'000'000LL))
      ->capture_default_str()
      ->type_name("N");
  cli.add_option("--profile", options.profile, "The profile database")->capture_default_str()->type_name("PATH");
  cli.add_flag("--reset-profile", options.resetProfile,
               "Keep the current profile beside the new one (PATH.old-N) and start afresh");
  auto* seed = cli.add_option("--seed", options.seed, "Seed of the game's randomness")->type_name("N");
  auto* content =
      cli.add_option("--content", options.contentDir,
                     "The authored content folder (default: beside the program, else the build's source tree)")
          ->type_name("DIR");
  cli.add_option("--log", options.logFile, "Also write every log line to FILE")->type_name("FILE");
  cli.add_option("--analytics", options.analyticsFile, "Write every analytics event to FILE as JSON lines")
      ->type_name("FILE");
  cli.add_option("--replay", options.replay, "Play back a recorded mission (headless with --headless)")
      ->type_name("FILE");
  // The flag turns off a setting that starts true, so a callback clears it instead of binding the
  // field directly.
  cli.add_flag(
      "--no-replays", [&options](std::int64_t) { options.recordReplays = false; },
      "Keep no replay of the missions played");
  cli.add_option("--frame-hashes", options.frameHashes, "With --replay: write each step's world-state hash to FILE")
      ->type_name("FILE");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    OptionsResult stopped;
    // exit prints the help, version or error text and returns 0 for the first two, which arrive as
    // exceptions as well.
    stopped.exitCode = cli.exit(e);
    // CLI11 reports its own usage errors with 105-ish codes; a bad command line is 2 here.
    if (stopped.exitCode != 0) stopped.exitCode = 2;
    return stopped;
  }
  options.headless = headless->count() > 0;
  // A screenshot implies the window even without --window.
  if (window->count() > 0 || !options.screenshot.empty()) options.display = HostDisplay::Window;
  if (terminal->count() > 0) options.display = HostDisplay::Terminal;
  // Checked by hand because --screenshot declares no exclusion with --terminal; --window with
  // --terminal has already failed in the parser.
  if (terminal->count() > 0 && !options.screenshot.empty()) {
    std::cerr << "longshot: --screenshot needs the window, not --terminal\n";
    OptionsResult stopped;
    stopped.exitCode = 2;
    return stopped;
  }
  // Zero is a valid seed as well as the default, so the count records whether one was asked for.
  options.seedGiven = seed->count() > 0;
  // A folder named by the user is taken as it is, without a check here, and contentLooked stays
  // empty.
  if (content->count() == 0) {
    options.contentDir = DefaultContentDir(executable);
    options.contentLooked = ContentCandidates(executable);
  }
  OptionsResult result;
  result.options = std::move(options);
  return result;
}

}  // namespace app
