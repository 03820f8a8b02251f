#pragma once
// Headless play: the script protocol from the options' script against a session.

#include <functional>

namespace app {

class HeadlessRunner;
class Session;
struct HostOptions;

// Plays the script protocol from the options' script (standard input for none or "-") against
// the session; `wire` lets a host hook the runner (a window draws each frame) before it runs.
int RunScript(Session& session, const HostOptions& options, const std::function<void(HeadlessRunner&)>& wire = {});

}  // namespace app
