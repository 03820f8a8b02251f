#pragma once
// `longshot --replay FILE --terminal`: a recorded mission watched in the terminal, drawn as
// terminal play draws it, with the playback's own keys: Space pauses, . steps one step
// (pausing), + and - change the speed (x0.25 to x4), q, Esc or F10 leave. The mission's own
// keys do nothing: a replay only ever plays its recorded inputs.

namespace app {

class Session;
struct HostOptions;

// 0 when it played to its recorded result or was left before its end; kExitReplayDiverged
// when it played to another result or left its recorded mission.
int RunTerminalReplay(Session& session, const HostOptions& options);

}  // namespace app
