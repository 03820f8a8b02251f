/*
 * A failed start outranks a named driver; with none named, only x11 and wayland count.
 */
#include "window/DisplayChoice.h"

namespace app {

bool CountsAsDisplay(const char* explicitDriver, std::string_view chosenDriver) {
  if (chosenDriver.empty()) return false;
  if (explicitDriver && *explicitDriver) return true;
  return chosenDriver == "x11" || chosenDriver == "wayland";
}

}  // namespace app
