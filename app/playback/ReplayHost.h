#pragma once
// `longshot --replay FILE`: the recorded mission read, checked against this game, and played
// back in the host the options choose.

#include <functional>
#include <iosfwd>
#include <string>

#include "Options.h"
#include "replay/ReplayFile.h"

namespace app {

class Session;

// Reads and checks the replay the options name: kExitBadInput for a file that is not a
// usable replay, kExitReplayMismatch for one of another format, game version or content (the
// message says which); 0 with `replay` filled when it can be played.
int LoadReplay(const HostOptions& options, Replay& replay, std::ostream& err);

// Plays it back with no screen: the shot lines a script would print, then
// "replay: outcome=OUTCOME hash=HASH steps=N". kExitReplayDiverged when the hash is not the
// recorded one.
// `afterStep` runs after every step (the window draws it: `--replay FILE --window --headless`).
int PlayReplayHeadless(Session& session, const HostOptions& options, std::ostream& out, std::ostream& err,
                       const std::function<void()>& afterStep = {});

}  // namespace app
