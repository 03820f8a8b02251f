/*
 * Gathers the stored choices into one comparable value, and turns a window mode into the flags SDL
 * takes for full screen.
 */
#include "window/DisplayOptions.h"

namespace app {

DisplayOptions DisplayOptions::Stored() {
  DisplayOptions stored;
  stored.windowMode = options::Get(options::kWindowMode);
  stored.vsync = options::On(options::kVsync);
  stored.frameCap = options::Get(options::kFrameCap);
  stored.renderScale = options::Get(options::kRenderScale);
  stored.textSize = options::Get(options::kTextSize);
  stored.colourBlind = options::On(options::kColourBlindPalette);
  stored.captions = options::On(options::kCaptions);
  return stored;
}

std::string ApplyWindowMode(SDL_Window* window, int mode) {
  // Zero flags mean a plain window, so kWindowed and any unrecognised mode both leave full screen.
  Uint32 flags = 0;
  if (mode == options::kBorderless) flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (mode == options::kFullScreen) flags = SDL_WINDOW_FULLSCREEN;
  if (SDL_SetWindowFullscreen(window, flags) != 0) return SDL_GetError();
  return {};
}

// Never gives kFullScreen, so two presses from there end in borderless.
int ToggledWindowMode(int mode) { return mode == options::kWindowed ? options::kBorderless : options::kWindowed; }

}  // namespace app
