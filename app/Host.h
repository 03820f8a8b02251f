#pragma once
// The `longshot` program: options, the profile, then a window, the terminal or headless script play.
//
// Exit codes: 0 done, 1 a script check failed, 2 a bad command line or script line,
// 3 the profile cannot be opened, 4 the authored content cannot be used, 128 + N when the
// terminal play was stopped by signal N.

#include <functional>
#include <memory>

#include "Options.h"
#include "platform/engine/KeyValueStore.h"

namespace app {

constexpr int kExitScriptCheck = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitProfile = 3;
constexpr int kExitContent = 4;

int RunHost(int argc, const char* const* argv);

// The game after the command line and the profile: the session, then headless or terminal
// play. Every failed profile write, wherever it happens, ends here with its message and
// kExitProfile (the terminal already restored).
int RunWithProfile(const HostOptions& options, std::unique_ptr<engine::KeyValueStore> profile);

class HeadlessRunner;
class Session;

// Plays the script protocol from the options' script (standard input for none or "-") against
// the session; `wire` lets a host hook the runner (a window draws each frame) before it runs.
int RunScript(Session& session, const HostOptions& options, const std::function<void(HeadlessRunner&)>& wire = {});

}  // namespace app
