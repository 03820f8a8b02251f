#pragma once
// Whether the terminal the game was started in can show it.

#include <string>

namespace app {

// Why this terminal cannot show the game, or empty. One that cannot move its cursor (TERM=dumb,
// an editor's shell) would draw every frame after the last on a single line.
std::string TerminalUnfit();

}  // namespace app
