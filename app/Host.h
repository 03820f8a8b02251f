#pragma once
// The `longshot` program: options, the profile, then a window, the terminal or headless script
// play, whichever of the hosts `main` hands in the options choose.
//
// Exit codes: 0 done, 1 a script check failed, 2 a bad command line or script line,
// 3 the profile cannot be opened, 4 the authored content cannot be used, 5 an output cannot
// be written, 6 terminal play's keyboard input ended, 70 an unexpected error (the message
// names the version), 128 + N when the terminal play was stopped by signal N, and 141
// (128 + SIGPIPE, quietly) when the reader of standard output went away.

#include <functional>
#include <memory>

#include "Options.h"
#include "platform/engine/KeyValueStore.h"

namespace app {

constexpr int kExitScriptCheck = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitProfile = 3;
constexpr int kExitContent = 4;
constexpr int kExitOutput = 5;          // --log, --analytics or standard output cannot be written
constexpr int kExitInputEnded = 6;      // terminal play's standard input ended: no key can come
constexpr int kExitReaderGone = 141;    // standard output's reader closed the pipe, as SIGPIPE would end it
constexpr int kExitReplayMismatch = 8;  // a replay of another format, game version or content
constexpr int kExitReplayDiverged = 9;  // a replay that played to another result than it recorded
constexpr int kExitUnexpected = 70;     // a fault of the game's own, reported with the version

class Session;

// One way to play a session to its end, returning the exit code.
using PlayHost = std::function<int(Session& session, const HostOptions& options)>;

// The ways to play that `main` was built with: the shared start-up below never names a host,
// so each host depends on it and not the other way round.
struct Hosts {
  std::function<bool()> displayAvailable;  // whether a window a player can see may open
  PlayHost window;                         // --window, or a display on a player's start
  PlayHost terminal;                       // a player's start with no display
  PlayHost script;                         // --headless
};

int RunHost(int argc, const char* const* argv, const Hosts& hosts);

// The game after the command line and the profile: the session, then the host the options
// choose. Every failed profile write, wherever it happens, ends here with its message and
// kExitProfile (the terminal already restored); a failed output with its message and
// kExitOutput, or quietly with kExitReaderGone when standard output's reader left.
int RunWithProfile(const HostOptions& options, std::unique_ptr<engine::KeyValueStore> profile, const Hosts& hosts);

}  // namespace app
