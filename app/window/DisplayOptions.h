#pragma once
// What the player chose for the window from the options panel, read from the profile each
// frame and applied when it changes: the window mode and vsync to SDL's window, the frame cap
// to the play loop's pacing, the render scale to the world's target, the text size to the font
// atlas, the palette and the captions to the heads-up display.

#include <string>

#include <SDL.h>

#include "profile/PlayerOptions.h"

namespace app {

struct DisplayOptions {
  int windowMode = options::kWindowed;
  bool vsync = true;
  int frameCap = 240;  // frames a second at most; 0: no cap
  int renderScale = 100;
  int textSize = 100;
  bool colourBlind = false;
  bool captions = true;

  // The stored choices; needs the game's engine current.
  static DisplayOptions Stored();
  bool operator==(const DisplayOptions&) const = default;
};

// Puts the window in the mode (windowed, borderless over the desktop, or the display's own
// full-screen mode); an empty string, or what SDL said when it could not.
std::string ApplyWindowMode(SDL_Window* window, int mode);
// The next mode of F11: from a window to borderless, from either full screen back to a window.
int ToggledWindowMode(int mode);

}  // namespace app
