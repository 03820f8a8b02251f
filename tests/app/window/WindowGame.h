#pragma once
// The whole game in a window on SDL's offscreen driver and Mesa's software OpenGL, driven by
// SDL events pushed into the window's own queue, as a player's mouse and fingers would send.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "Options.h"
#include "Session.h"
#include "platform/engine/MemoryStore.h"
#include "platform/engine/Ui.h"
#include "window/GameWindow.h"

namespace app::testing {

inline std::string SourceDir() {
  const char* dir = std::getenv("LONGSHOT_SOURCE_DIR");
  return dir ? dir : ".";
}

class WindowGame {
 public:
  explicit WindowGame(bool touch = false) : WindowGame(Touch(touch)) {}
  // `settings` without its content folder, which the game fills in; `profile` a store kept
  // from an earlier launch, or none for a fresh one in memory.
  explicit WindowGame(WindowSettings settings, std::unique_ptr<engine::KeyValueStore> profile = nullptr) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a test listening to the device names its own driver
    setenv("LP_NUM_THREADS", "2", 1);
    options.contentDir = SourceDir() + "/content";
    options.seed = 7;
    options.display = HostDisplay::Window;  // as the game opens a window: the menus stand over a level
    if (!profile) profile = std::make_unique<engine::MemoryStore>();
    session = std::make_unique<Session>(options, std::move(profile));
    settings.contentDir = options.contentDir;
    settings.bindings = &session->bindings();
    settings.padBindings = &session->padBindings();
    window = std::make_unique<GameWindow>(session->engine(), &session->ads(), &session->mission(), settings);
    session->Start();
  }

  static WindowSettings Touch(bool touch) {
    WindowSettings settings;
    settings.touch = touch;
    return settings;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      window->PumpEvents();
      window->Step(1.0f / 60.0f);
    }
  }

  // `count` game frames of which only the last few are drawn, as the play loop does when the
  // display is slower than the game: for waits (typed texts, flows) that need game time, not
  // pictures, which the software renderer makes slowly on a small machine.
  void Settle(int count) {
    constexpr int kDrawn = 5;  // the menus' flows settle over a couple of drawn frames
    for (int i = 0; i < count - kDrawn; ++i) {
      window->PumpEvents();
      window->Simulate(1.0f / 60.0f);
    }
    Frames(std::min(count, kDrawn));
  }

  // The drawn button of that label a player can press now.
  const DrawnWidget* Drawn(const std::string& label) const {
    for (const auto& d : window->drawnWidgets())
      if (auto* button = dynamic_cast<engine::Button*>(d.widget.get());
          button && button->interactable && d.label == label)
        return &d;
    return nullptr;
  }

  // The drawn widget of that label and kind (a toggle, a text field) a player can reach now.
  template <typename Widget>
  const DrawnWidget* DrawnOf(const std::string& label) const {
    for (const auto& d : window->drawnWidgets())
      if (auto* widget = dynamic_cast<Widget*>(d.widget.get()); widget && widget->interactable && d.label == label)
        return &d;
    return nullptr;
  }

  // Steps until the button is drawn; false when it never is.
  bool Await(const std::string& label, double seconds = 15) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (Drawn(label)) return true;
      Frames(1);
    }
    return Drawn(label) != nullptr;
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static void MouseTo(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(x);
    e.motion.y = static_cast<int>(y);
    Push(e);
  }
  static void MouseMove(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    Push(e);
  }
  static void MouseButton(bool down, Uint8 button = SDL_BUTTON_LEFT, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }

  static void Key(SDL_Keycode key, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(e);
  }
  static void WindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  }

  // Steps until `done` holds, closing each interstitial that comes up meanwhile as a player
  // would (a pause or an outcome may bring one); whether it came within `frames`.
  template <typename Done>
  bool AwaitClosingAds(Done done, int frames = 120) {
    for (int i = 0; i < frames && !done(); ++i) {
      session->ads().Answer(AdAnswer::Close);
      Frames(1);
    }
    return done();
  }

  // A player's click on the drawn button: move there, press, release.
  bool Click(const std::string& label) {
    if (!Await(label)) return false;
    ClickOn(*Drawn(label));
    return true;
  }
  void ClickOn(const DrawnWidget& widget) {
    const int x = static_cast<int>(widget.rect.x + widget.rect.width / 2);
    const int y = static_cast<int>(widget.rect.y + widget.rect.height / 2);
    MouseTo(static_cast<float>(x), static_cast<float>(y));
    Frames(1);
    MouseButton(true, SDL_BUTTON_LEFT, x, y);
    Frames(1);
    MouseButton(false, SDL_BUTTON_LEFT, x, y);
    Frames(2);
  }

  // What a Controls page ("Controls", "Gamepad") says under its heading.
  std::string Said(const std::string& page = "Controls") const {
    for (const auto& drawn : window->drawnWidgets())
      if (drawn.id.ends_with(page + "/Said")) return drawn.label;
    return "(not drawn)";
  }

  // How many rounds land over the next `frames` frames.
  long long RoundsLanded(int frames) {
    long long seen = 0;
    session->mission().LandingsSince(seen);
    Frames(frames);
    return static_cast<long long>(session->mission().LandingsSince(seen).size());
  }

  // A fresh player's way into story one's first mission, every step a click: consent, the
  // guided tour of both showcases, Play, Story, the mission, Start, then the briefing's Play.
  bool PlayFirstMission() {
    for (const char* label :
         {"Relevant ads", "Characters", "Back", "Weapons", "Back", "Play", "Story", "Mission 1", "Start", "Play"})
      if (!Click(label)) {
        ADD_FAILURE() << "never offered " << label;
        return false;
      }
    Frames(30);
    return window->playing();
  }

  HostOptions options;
  std::unique_ptr<Session> session;
  std::unique_ptr<GameWindow> window;
};

}  // namespace app::testing
