#pragma once
// Whether SDL's video driver is a display a player can see. SDL with no display quietly
// falls back to its offscreen driver, which must not count; a driver the environment names
// explicitly (SDL_VIDEODRIVER, as the tests set "offscreen") always does.

#include <string_view>

namespace app {

// `explicitDriver` is SDL_VIDEODRIVER (null or empty when unset); `chosenDriver` is the
// driver SDL started with (empty when it could not start one).
bool CountsAsDisplay(const char* explicitDriver, std::string_view chosenDriver);

}  // namespace app
