#include "Host.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>

#include "content/InstallGame.h"
#include "Options.h"
#include "ProfileOpening.h"
#include "Session.h"
#include "TextFormat.h"
#include "platform/engine/MemoryStore.h"
#include "playback/ReplayHost.h"

namespace app {
namespace {

int ReportStoreError(const engine::StoreError& e) {
  // The store's own message names the file and says why (and, for permissions, what to change).
  std::cerr << "longshot: " << EscapeControls(e.what()) << '\n';
  return kExitProfile;
}

}  // namespace

int RunHost(int argc, const char* const* argv, const Hosts& hosts) {
  // A write past the file-size limit (ulimit -f) then fails like a full disk and is reported
  // as a failed write, instead of the signal ending the game without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // Likewise a reader that closes standard output's pipe (`longshot --headless | head -1`): the
  // write fails, and the run ends cleanly and quietly instead of dying at the signal.
  std::signal(SIGPIPE, SIG_IGN);
  OptionsResult parsed = ParseOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  HostOptions options = std::move(*parsed.options);
  // A window when asked for or when there is a display to show it; the terminal otherwise.
  bool window = options.display == HostDisplay::Window;
  if (window && !hosts.displayAvailable()) {
    std::cerr << "longshot: --window needs a display, and there is none (no X11 or Wayland session; "
                 "SDL_VIDEODRIVER can name a driver); play in the terminal with --terminal\n";
    return kExitBadInput;
  }
  if (options.contentDir.empty()) {
    std::cerr << "longshot: no content folder found; looked in";
    for (std::size_t i = 0; i < options.contentLooked.size(); ++i)
      std::cerr << (i ? ", " : " ") << EscapeControls(options.contentLooked[i]);
    std::cerr << "; name one with --content DIR\n";
    return kExitContent;
  }
  if (options.display == HostDisplay::Auto && !options.headless) window = hosts.displayAvailable();
  if (options.display == HostDisplay::Auto) options.display = window ? HostDisplay::Window : HostDisplay::Terminal;
  // A player's game differs from run to run; a script's is the same unless it asks otherwise.
  if (!options.seedGiven && !options.headless)
    options.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());

  if (!options.replay.empty()) {
    // Playback reads and writes a copy in memory; the player's profile is never opened.
    Replay replay;
    if (const int code = LoadReplay(options, replay, std::cerr)) return code;
    options.recordReplays = false;
    return RunWithProfile(options, std::make_unique<engine::MemoryStore>(), hosts);
  }

  std::unique_ptr<engine::KeyValueStore> profile;
  try {
    profile = options.resetProfile ? OpenFreshProfile(options.profile, std::cerr) : OpenProfile(options.profile);
  } catch (const engine::StoreError& e) {
    ReportStoreError(e);
    // A fresh start is advice only for a damaged or foreign file: a profile that is merely
    // read-only or in use is intact, and resetting it would set the player's progress aside.
    if (e.kind() == engine::StoreError::Kind::Unusable && !options.resetProfile)
      std::cerr << "longshot: to keep it aside and start a fresh profile, run again with --reset-profile\n";
    return kExitProfile;
  } catch (const std::exception& e) {
    std::cerr << "longshot: cannot open the profile " << EscapeControls(options.profile) << ": "
              << EscapeControls(e.what()) << '\n';
    return kExitProfile;
  }
  return RunWithProfile(options, std::move(profile), hosts);
}

int RunWithProfile(const HostOptions& options, std::unique_ptr<engine::KeyValueStore> profile, const Hosts& hosts) {
  std::unique_ptr<Session> session;
  try {
    session = std::make_unique<Session>(options, std::move(profile));
  } catch (const engine::StoreError& e) {
    return ReportStoreError(e);
  } catch (const ContentError& e) {
    std::cerr << "longshot: the content in " << EscapeControls(options.contentDir)
              << " cannot be used: " << EscapeControls(e.what()) << '\n';
    return kExitContent;
  } catch (const OutputOpenError& e) {
    std::cerr << "longshot: " << e.what() << '\n';
    return kExitOutput;
  } catch (const std::runtime_error& e) {
    std::cerr << "longshot: " << EscapeControls(e.what()) << '\n';
    return kExitBadInput;
  }

  // A script keeps every log line for `expect log`; a player's session only a recent window.
  if (!options.headless) session->KeepInMemory(Session::Keep::Recent);
  int code = 0;
  try {
    const PlayHost& host = options.display == HostDisplay::Window ? hosts.window
                           : options.headless                     ? hosts.script
                                                                  : hosts.terminal;
    code = host(*session, options);
  } catch (const engine::StoreError& e) {
    code = ReportStoreError(e);
  }
  if (const OutputChannel* failed = session->FailedOutput()) {
    // Whoever read what the game prints has all they wanted (`| head -1`): nothing to say.
    if (failed == &session->standardOutputChannel() && failed->readerGone()) return kExitReaderGone;
    std::cerr << "longshot: cannot write " << failed->name() << ": " << std::strerror(failed->failure())
              << "; the game stopped there (the profile keeps everything played)\n";
    return kExitOutput;
  }
  return code;
}

}  // namespace app
