/*
 * Gives the window's bindings their vocabulary: which names are keys, what each action is bound to
 * at first, and which name an SDL event carries. IsWindowKeyName and PressName share the mouse
 * table and the wheel names, so a name accepted for a binding is the one a press produces.
 * PressSkipsKillCamera builds on PressName to match an event against the player's bindings.
 */
#include "window/WindowKeys.h"

#include <array>
#include <string_view>

namespace app {
namespace {

using bindings::Action;

// Read both ways: by name to check a binding, by button to name a press. SDL's key names do not
// cover mouse buttons.
constexpr std::array<std::pair<Uint8, std::string_view>, 5> kMouseButtons{{{SDL_BUTTON_LEFT, "Left Button"},
                                                                           {SDL_BUTTON_RIGHT, "Right Button"},
                                                                           {SDL_BUTTON_MIDDLE, "Middle Button"},
                                                                           {SDL_BUTTON_X1, "Back Button"},
                                                                           {SDL_BUTTON_X2, "Forward Button"}}};
constexpr std::string_view kWheelUp = "Wheel Up", kWheelDown = "Wheel Down";

bool IsWindowKeyName(std::string_view name) {
  if (name == kWheelUp || name == kWheelDown) return true;
  for (const auto& [button, known] : kMouseButtons)
    if (name == known) return true;
  // SDL wants a string ending in a null, which a string_view does not promise.
  const std::string copy(name);
  // SDL looks names up without regard to case, so "left shift" finds a key, but SDL calls it "Left
  // Shift" and the name is refused.
  const SDL_Keycode key = SDL_GetKeyFromName(copy.c_str());
  // Only a name SDL gives back as it is, so a binding shows as the player pressed it.
  return key != SDLK_UNKNOWN && SDL_GetKeyName(key) == copy;
}

}  // namespace

bindings::HostKeys WindowKeys() {
  bindings::HostKeys keys;
  keys.host = "Window";
  keys.defaults = {
      {Action::WalkForward, {"W"}},
      {Action::WalkBack, {"S"}},
      {Action::WalkLeft, {"A"}},
      {Action::WalkRight, {"D"}},
      {Action::Fire, {"Left Button"}},
      {Action::Scope, {"Right Button"}},
      {Action::ZoomIn, {"Wheel Up"}},
      {Action::ZoomOut, {"Wheel Down"}},
      {Action::Reload, {"R"}},
      {Action::SwitchWeapon, {"Q"}},
      {Action::FirstWeapon, {"1"}},
      {Action::SecondWeapon, {"2"}},
      {Action::Crouch, {"C"}},
      {Action::Breath, {"Left Shift", "Right Shift"}},
      {Action::Pause, {"P"}},
      {Action::KeepReplay, {"F9"}},
      // The game stands still under the kill camera, so Fire's button may end it too.
      {Action::SkipKillCamera, {"Space", "Left Button"}},
      // Watching a replay, where no mission key acts.
      {Action::ReplayPause, {"Space"}},
      {Action::ReplayStep, {".", "Right"}},
      {Action::ReplayFaster, {"+", "=", "Keypad +"}},
      {Action::ReplaySlower, {"-", "Keypad -"}},
      {Action::ReplayCamera, {"C"}},
  };
  keys.isKeyName = IsWindowKeyName;
  keys.turnsByLookSpeed = true;
  // These are reserved outright, while the flying keys below are kept only during a replay. R can
  // thus be Reload in a mission and still move the replay's camera.
  keys.reserved = {"Escape", "Return", "Keypad Enter", "F8", "F10", "F11", "F12"};
  // The replay's free camera flies on these while they are held (WindowReplay).
  for (const char* fly : {"W", "A", "S", "D", "R", "F", "Left Shift", "Right Shift"})
    keys.keptAt.emplace_back(bindings::Moment::Replay, fly);
  return keys;
}

// Press and release give the same name, so a caller can match a key let go to the one pressed.
std::optional<std::string> PressName(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const char* name = SDL_GetKeyName(event.key.keysym.sym);
      if (!name || !*name) return std::nullopt;
      return std::string(name);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also sends touches as made-up mouse events under this id. They are no button press, so
      // they get no name.
      if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      for (const auto& [button, name] : kMouseButtons)
        if (event.button.button == button) return std::string(name);
      return std::nullopt;
    case SDL_MOUSEWHEEL:
      // A purely sideways scroll has y == 0 and no name. Otherwise only the sign counts: y = 3 is
      // one "Wheel Up".
      if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0) return std::nullopt;
      return std::string(event.wheel.y > 0 ? kWheelUp : kWheelDown);
    default: return std::nullopt;
  }
}

bool PressSkipsKillCamera(const SDL_Event& event, const bindings::Bindings& keys) {
  switch (event.type) {
    case SDL_FINGERDOWN: return true;
    case SDL_KEYDOWN: {
      // A key still held from before the camera started, such as one used for walking, must not
      // end it.
      if (event.key.repeat) return false;
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_ESCAPE || key == SDLK_RETURN || key == SDLK_KP_ENTER) return true;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL: break;
    // Releases end here. PressName would name them too, so letting go of the fire button could
    // otherwise skip the camera its shot had started.
    default: return false;
  }
  const auto name = PressName(event);
  return name && keys.Is(Action::SkipKillCamera, *name);
}

}  // namespace app
