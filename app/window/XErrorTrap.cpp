/*
 * Swaps Xlib's process-wide error handler for one that records into globals, since the callback is
 * given no pointer to the trap.
 */
#include "window/XErrorTrap.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace app {
namespace {

using Handler = int (*)(Display*, XErrorEvent*);

Handler gBefore = nullptr;
std::string gFirst;

int Note(Display* display, XErrorEvent* error) {
  if (gFirst.empty()) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    gFirst = std::string(text) + " (request " + std::to_string(error->request_code) + "." +
             std::to_string(error->minor_code) + ")";
  }
  // Xlib ignores this value; returning at all is what lets the program go on.
  return 0;
}

}  // namespace

XErrorTrap::XErrorTrap() {
  gFirst.clear();
  gBefore = XSetErrorHandler(Note);
}

XErrorTrap::~XErrorTrap() { XSetErrorHandler(gBefore); }

std::string XErrorTrap::Caught(SDL_Window* window) const {
  SDL_SysWMinfo info;
  // SDL fills the info only when the caller has set its version first.
  SDL_VERSION(&info.version);
  // Requests are buffered and fail asynchronously, so an error may reach Note only during XSync's
  // round trip.
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
    XSync(info.info.x11.display, False);
  return gFirst;
}

}  // namespace app
