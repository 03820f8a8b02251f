#pragma once
// Play in a window: the whole game drawn in 3D with its menus, until the window closes
// (exit 0). With a script (`--window --headless SCRIPT`) the script protocol runs against
// the window, drawing every frame; `--screenshot PATH --frames N` runs N frames and saves one.

#include <iosfwd>

namespace app {

class Session;
struct HostOptions;

// Starts SDL's video and says whether it has a display a player can see (x11, wayland, or
// any driver SDL_VIDEODRIVER names). Leaves SDL's video stopped.
bool DisplayAvailable();

int RunWindow(Session& session, const HostOptions& options);

}  // namespace app
