#pragma once
// The `longshot` program: options, the profile, then a window, the terminal or headless script
// play, whichever of the hosts `main` hands in the options choose.
// Its exit codes are in ExitCodes.h.

#include <functional>
#include <memory>

#include "ExitCodes.h"
#include "Options.h"
#include "platform/engine/KeyValueStore.h"

namespace app {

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
