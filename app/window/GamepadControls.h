#pragma once
// Gamepads in the window, through SDL's game-controller layer (any pad SDL has a mapping for,
// named by its buttons' places: A at the bottom). In a mission the left stick walks and the
// right one looks, each past a dead zone and along a response curve; the right trigger fires,
// the left one holds the scope up; the shoulders zoom out (left) and in (right); the left
// stick pressed holds the breath; X reloads, Y switches weapon, B crouches and Start pauses
// (PadControls below). On menus the d-pad moves between the controls, A presses one and B
// is the way out. A pad may come and go at any time: one pulled out mid-mission pauses it.

#include <map>
#include <span>
#include <string>
#include <string_view>

#include <SDL.h>
#include <glm/glm.hpp>

#include "HostProbes.h"
#include "profile/PlayerBindings.h"

namespace app {

class PlayControls;

// Which control of a pad does which mission action: a button, or a stick or trigger (no button).
struct PadControl {
  bindings::Action action;
  std::string_view name;  // as the README's key table names it
  SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
};
std::span<const PadControl> PadControls();

class GamepadControls {
 public:
  // Opens SDL's game-controller layer and every pad already plugged in.
  explicit GamepadControls(PlayControls& hands);
  ~GamepadControls();
  GamepadControls(const GamepadControls&) = delete;
  GamepadControls& operator=(const GamepadControls&) = delete;

  // What a pad's event asks of the window beyond the hands.
  struct Asked {
    bool taken = false;  // the event was a pad's
    enum class Menu { None, Up, Down, Left, Right, Press, Back } menu = Menu::None;
    bool pause = false;  // Start in a mission, or the pad in hand pulled out
    std::string notice;  // "Gamepad connected: NAME"
  };
  Asked HandleEvent(const SDL_Event& event, bool playing);
  // Once a frame before the game's frame: the sticks walk and look for `seconds` of play.
  void Update(bool playing, float seconds);
  // Lets go of what is held (on pause, a menu, a pad pulled out).
  void Release();
  int connected() const { return static_cast<int>(pads_.size()); }

  // A stick's tilt from 0 to 1 as it acts: nothing inside the dead zone, then growing with the
  // square of the tilt past it, so a small push aims finely and a full one turns fast.
  static float Response(float tilt);
  static constexpr float kDeadZone = 0.15f;  // of full tilt
  // Degrees a second at full tilt of the look stick at sensitivity 2 without zoom.
  static constexpr float kLookDegreesPerSecond = 140.0f;

 private:
  static glm::vec2 Stick(SDL_GameController* pad, SDL_GameControllerAxis x, SDL_GameControllerAxis y);
  float LookScale() const;

  PlayControls& hands_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool fireHeld_ = false, scopeHeld_ = false, breathHeld_ = false;
};

}  // namespace app
