#pragma once
// `longshot --replay FILE` with a display: a recorded mission watched in the window. Space
// pauses, . (or the right arrow) steps one step, + and - change the speed (x0.25 to x4), C
// switches between the player's view and a free camera (W A S D and R F move it, a drag
// turns it), F12 saves a picture, Esc or closing the window leaves. Nothing the player does
// reaches the game: a replay only ever plays its recorded inputs.

namespace app {

class GameWindow;
class Session;
struct HostOptions;

// 0 when it played to its recorded result or was left before its end; kExitReplayDiverged
// when it played to another result or left its recorded mission.
int RunWindowReplay(Session& session, GameWindow& window, const HostOptions& options);

}  // namespace app
