#pragma once
// X errors while the window and its OpenGL context are made. Xlib's own handler prints an
// error and ends the program with 1, which is what a display without a usable OpenGL driver
// does deep inside the GL library; while a trap stands the first error is noted instead, so
// the window can say what is missing and end as a window that cannot open does.

#include <string>

struct SDL_Window;

namespace app {

class XErrorTrap {
 public:
  XErrorTrap();
  ~XErrorTrap();  // puts back the handler that stood before
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // Takes in every error still on its way from the window's display (when it is on X) and
  // returns the first one caught, as words; empty while none was.
  std::string Caught(SDL_Window* window) const;
};

}  // namespace app
