#pragma once
// The `longshot` program: options, the profile, then a window, the terminal or headless script
// play, whichever of the hosts `main` hands in the options choose.
//
// Exit codes: 0 done, 1 a script check failed, 2 a bad command line or script line,
// 3 the profile cannot be opened, 4 the authored content cannot be used, 70 an unexpected
// error (the message names the version), 128 + N when the terminal play was stopped by signal N.

#include <functional>
#include <memory>

#include "Options.h"
#include "platform/engine/KeyValueStore.h"

namespace app {

constexpr int kExitScriptCheck = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitProfile = 3;
constexpr int kExitContent = 4;
constexpr int kExitUnexpected = 70;  // a fault of the game's own, reported with the version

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
// kExitProfile (the terminal already restored).
int RunWithProfile(const HostOptions& options, std::unique_ptr<engine::KeyValueStore> profile, const Hosts& hosts);

}  // namespace app
