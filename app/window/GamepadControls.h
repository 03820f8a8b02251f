#pragma once
// Gamepads in the window, through SDL's game-controller layer (any pad SDL has a mapping for,
// named by its buttons' places: A at the bottom). In a mission the left stick walks and the
// right one looks, each past a dead zone and along a response curve; the buttons and triggers
// do what the player bound them to (PadKeys: by default the right trigger fires, the left one
// holds the scope up, the shoulders zoom out and in, the left stick pressed holds the breath,
// X reloads, Y switches weapon, B crouches, the d-pad's sides choose a weapon and Start
// pauses), kept under `Binding.Gamepad.<action>`. On menus the d-pad moves between the
// controls, A presses one and B is the way out; Guide is the system's and Back gives up
// choosing a button on the Controls panel. A pad may come and go at any time: one pulled out
// mid-mission pauses it.

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include <SDL.h>
#include <glm/glm.hpp>

#include "HostProbes.h"
#include "profile/PlayerBindings.h"

namespace app {

class PlayControls;

// The pad's table of bindings: its buttons and triggers by name ("A", "Left Shoulder", "D-pad
// Up", "Right Trigger") and their default actions.
bindings::HostKeys PadKeys();

// The mission actions a stick does, never rebound: "left stick", "right stick".
struct PadStick {
  bindings::Action action;
  std::string_view name;  // as the README's key table names it
};
std::span<const PadStick> PadSticks();

class GamepadControls {
 public:
  // Opens SDL's game-controller layer and every pad already plugged in. `buttons` (the pad's
  // bindings, in use with PadKeys) must outlive the controls.
  GamepadControls(PlayControls& hands, bindings::Bindings& buttons);
  ~GamepadControls();
  GamepadControls(const GamepadControls&) = delete;
  GamepadControls& operator=(const GamepadControls&) = delete;

  // What a pad's event asks of the window beyond the hands.
  struct Asked {
    bool taken = false;  // the event was a pad's
    enum class Menu { None, Up, Down, Left, Right, Press, Back } menu = Menu::None;
    bool pause = false;           // Start in a mission, or the pad in hand pulled out
    bool skipKillCamera = false;  // a button bound to skip it, pressed while it shows
    std::string notice;           // "Gamepad connected: NAME"
  };
  // Where the player is, which says what a press does.
  enum class Moment { Menus, Mission, KillCamera };
  Asked HandleEvent(const SDL_Event& event, Moment moment);
  // Once a frame before the game's frame: the sticks walk and look for `seconds` of play.
  void Update(bool playing, float seconds);
  // Lets go of what is held (on pause, a menu, a pad pulled out).
  void Release();
  int connected() const { return static_cast<int>(pads_.size()); }

  // A stick's tilt from 0 to 1 as it acts: nothing inside the dead zone, then growing with a
  // power of the tilt past it (the square unless the player chose otherwise: Setting.StickCurve),
  // so a small push aims finely and a full one turns fast.
  static float Response(float tilt, float deadZone = kDeadZone, float power = 2.0f);
  static constexpr float kDeadZone = 0.15f;  // of full tilt, unless the player chose another
  // Degrees a second at full tilt of the look stick at sensitivity 2 without zoom.
  static constexpr float kLookDegreesPerSecond = 140.0f;

 private:
  static glm::vec2 Stick(SDL_GameController* pad, SDL_GameControllerAxis x, SDL_GameControllerAxis y, float deadZone,
                         float power);
  // The button or trigger an event pressed or let go, by its binding's name; none for a
  // trigger moving without crossing its thresholds, or a button with no name.
  struct Press {
    std::string name;
    bool down = false;
  };
  std::optional<Press> PressOf(const SDL_Event& event);
  void Act(bindings::Action action, bool down, Asked& asked);

  PlayControls& hands_;
  bindings::Bindings& buttons_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool triggerPulled_[2] = {false, false};  // left, right: followed on every screen, so no let-go is missed
  std::set<bindings::Action> holding_;      // held actions pressed in play (the scope, the breath)
};

}  // namespace app
