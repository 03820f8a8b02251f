#pragma once
// Play in a window: the whole game drawn in 3D with its menus, until the window closes
// (exit 0). With a script (`--window --headless SCRIPT`) the script protocol runs against
// the window, drawing every frame; `--screenshot PATH --frames N` runs N frames and saves one.

#include <functional>
#include <iosfwd>

namespace app {

class GameWindow;
class Session;
struct HostOptions;
struct WindowSettings;

// Starts SDL's video and says whether it has a display a player can see (x11, wayland, or
// any driver SDL_VIDEODRIVER names). Leaves SDL's video stopped.
bool DisplayAvailable();

int RunWindow(Session& session, const HostOptions& options);

// The window's settings from the options and the environment: F12's pictures go to
// $XDG_PICTURES_DIR when it is set.
WindowSettings SettingsFor(const HostOptions& options);

// One drawn frame of window play after `steps` fixed game steps (none when the display runs
// ahead of the game). A failed profile write ends play: the window shows its message and lets
// the mouse and the play controls go, and false comes back (the host then exits 3).
bool PlayFrame(GameWindow& window, int steps = 1);

// A frame of a game the host steps itself (a script, a replay checked in the window) drawn
// after its step; a kill camera the step started plays through, events pumped by
// `pumpEvents` as it does, before the host takes the next step.
void DrawSteppedFrame(GameWindow& window, const std::function<void()>& pumpEvents);

}  // namespace app
