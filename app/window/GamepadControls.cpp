/*
 * Turns gamepad input into calls on the player's hands and into wishes that the window answers.
 * Buttons and triggers arrive as SDL events: HandleEvent has PressOf name the control, looks the
 * name up in the bindings, and lets the current moment decide whether it acts in the mission,
 * skips the kill camera or moves on the menus. The sticks take another path, polled by Update once
 * a frame. Held actions are remembered between events, so that a later let-go, a pause or a
 * pulled-out pad can end them exactly once.
 */
#include "window/GamepadControls.h"

#include <algorithm>
#include <cmath>

#include "profile/PlayerOptions.h"
#include "window/PlayControls.h"

namespace app {
namespace {

// SDL axes run from -32768 to 32767, so a full push the negative way comes out a hair past -1;
// Stick caps the length at 1.
constexpr float kFullAxis = 32767.0f;
// A trigger counts as pulled past half its travel and as let go under a third, so a finger
// resting on it never fires twice.
constexpr float kTriggerPulled = 0.5f, kTriggerLetGo = 0.3f;

using bindings::Action;

// A listing for display: Update reads the sticks without this table, and Act does nothing for
// these actions.
constexpr PadStick kPadSticks[] = {
    {Action::WalkForward, "left stick"}, {Action::WalkBack, "left stick"}, {Action::WalkLeft, "left stick"},
    {Action::WalkRight, "left stick"},   {Action::AimLeft, "right stick"}, {Action::AimRight, "right stick"},
    {Action::AimUp, "right stick"},      {Action::AimDown, "right stick"},
};

// Each button by the name a binding holds, as a player reads it on the pad.
constexpr std::pair<SDL_GameControllerButton, std::string_view> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Left Stick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Right Stick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Left Shoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right Shoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad Up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad Down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad Left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad Right"},
};
// The order matters: PressOf uses 0 for left and 1 for right to index both this table and
// triggerPulled_.
constexpr std::string_view kTriggers[] = {"Left Trigger", "Right Trigger"};

// Guide and Back pass here as well; PadKeys sets them apart through its reserved list.
bool IsPadControlName(std::string_view name) {
  for (const auto& [button, known] : kButtons)
    if (name == known) return true;
  return name == kTriggers[0] || name == kTriggers[1];
}

}  // namespace

// B and the right trigger each stand under two actions by default. They don't clash in play,
// because a press under the kill camera is tested against SkipKillCamera alone.
bindings::HostKeys PadKeys() {
  bindings::HostKeys keys;
  keys.host = "Gamepad";
  keys.defaults = {
      {Action::Fire, {"Right Trigger"}},
      {Action::Scope, {"Left Trigger"}},  // held up while pulled
      {Action::ZoomIn, {"Right Shoulder"}},
      {Action::ZoomOut, {"Left Shoulder"}},
      {Action::Reload, {"X"}},
      {Action::SwitchWeapon, {"Y"}},
      {Action::FirstWeapon, {"D-pad Left"}},
      {Action::SecondWeapon, {"D-pad Right"}},
      {Action::Crouch, {"B"}},
      {Action::Breath, {"Left Stick"}},  // held while pressed
      {Action::Pause, {"Start"}},
      // The game stands still under the kill camera: yes, no or the trigger all end it.
      {Action::SkipKillCamera, {"A", "B", "Right Trigger"}},
  };
  keys.isKeyName = IsPadControlName;
  keys.reserved = {"Guide", "Back"};
  keys.turnsByLookSpeed = true;
  keys.control = "button";
  keys.keepsOld = "Back or Esc";
  return keys;
}

std::span<const PadStick> PadSticks() { return kPadSticks; }

GamepadControls::GamepadControls(PlayControls& hands, bindings::Bindings& buttons) : hands_(hands), buttons_(buttons) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no pads: the keys and mouse still play
  // Pads already plugged in arrive as added events, like those plugged in later.
}

GamepadControls::~GamepadControls() {
  // The handles must be closed before the subsystem that owns them is shut down.
  for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Rescales what lies past the dead zone to 0..1 before bending it, so the output starts from zero
// at the edge instead of jumping. With a dead zone of 0.15 and power 2, a tilt of 0.575 gives
// 0.425 / 0.85 = 0.5, then 0.25. The dead zone must stay below 1, since the division is by what
// remains.
float GamepadControls::Response(float tilt, float deadZone, float power) {
  const float past = (std::clamp(tilt, 0.0f, 1.0f) - deadZone) / (1.0f - deadZone);
  return past <= 0 ? 0.0f : std::pow(past, power);
}

glm::vec2 GamepadControls::Stick(SDL_GameController* pad, SDL_GameControllerAxis x, SDL_GameControllerAxis y,
                                 float deadZone, float power) {
  const glm::vec2 raw(static_cast<float>(SDL_GameControllerGetAxis(pad, x)) / kFullAxis,
                      static_cast<float>(SDL_GameControllerGetAxis(pad, y)) / kFullAxis);
  // The dead zone is round, so a diagonal push acts like a straight one of the same length.
  const float tilt = std::min(1.0f, glm::length(raw));
  // Leaving here for a centred stick also keeps the next line from dividing by a zero length.
  if (tilt <= deadZone || tilt <= 0.0f) return glm::vec2(0.0f);
  // Keeps the direction and replaces the length: a corner reading of (1, 1) has its tilt capped at
  // 1 and comes out near (0.71, 0.71), no faster than a straight push.
  return raw / glm::length(raw) * Response(tilt, deadZone, power);
}

// triggerPulled_ is left alone, as the finger may still be on the trigger. Its later let-go finds
// holding_ empty and Act ignores it.
void GamepadControls::Release() {
  if (holding_.count(Action::Breath)) hands_.Breath(false);
  if (holding_.count(Action::Scope)) hands_.RaiseScope(false);
  holding_.clear();
  hands_.StickWalk(glm::vec2(0.0f));
}

// Expects only axis and button events: whatever is not axis motion is read as a button.
std::optional<GamepadControls::Press> GamepadControls::PressOf(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERAXISMOTION) {
    const int side = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT    ? 0
                     : event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? 1
                                                                            : -1;
    if (side < 0) return std::nullopt;
    const float pull = static_cast<float>(event.caxis.value) / kFullAxis;
    bool& pulled = triggerPulled_[side];
    // Which threshold counts depends on the state before: a reading of 20000 (0.61) presses, 12000
    // (0.37) keeps it pulled, and 9000 (0.27) lets go.
    const bool now = pulled ? pull > kTriggerLetGo : pull > kTriggerPulled;
    if (now == pulled) return std::nullopt;
    pulled = now;
    return Press{std::string(kTriggers[side]), now};
  }
  for (const auto& [button, name] : kButtons)
    if (event.cbutton.button == button) return Press{std::string(name), event.type == SDL_CONTROLLERBUTTONDOWN};
  return std::nullopt;
}

void GamepadControls::Act(Action action, bool down, Asked& asked) {
  // A held action lets go only of a hold it began in play.
  if (action == Action::Scope || action == Action::Breath) {
    // A trigger pulled on a menu and let go in the mission was never put in holding_, so it
    // doesn't lower a scope raised by other means.
    if (!down && !holding_.erase(action)) return;
    if (down) holding_.insert(action);
    if (action == Action::Scope)
      hands_.RaiseScope(down);
    else
      hands_.Breath(down);
    return;
  }
  // Everything below happens once, on the press.
  if (!down) return;
  switch (action) {
    case Action::Fire: hands_.Fire(); break;
    case Action::ZoomIn: hands_.Zoom(1.0f); break;
    case Action::ZoomOut: hands_.Zoom(-1.0f); break;
    case Action::Reload: hands_.Reload(); break;
    case Action::SwitchWeapon: hands_.SwitchWeapon(); break;
    case Action::FirstWeapon: hands_.SelectWeapon(1); break;
    case Action::SecondWeapon: hands_.SelectWeapon(2); break;
    case Action::Crouch: hands_.Crouch(); break;
    case Action::Pause: asked.pause = true; break;
    default: break;
  }
}

// The order of the checks is the priority: a binding being chosen comes first, then the kill
// camera, the mission and last the menus.
GamepadControls::Asked GamepadControls::HandleEvent(const SDL_Event& event, Moment moment) {
  Asked asked;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      asked.taken = true;
      SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
      if (!pad) return asked;
      // An added event carries a device index, which can shift as pads come and go, while a
      // removed event carries the instance id. The map is keyed by the latter so that removal
      // finds its pad.
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // one open handle a pad
        return asked;
      }
      pads_[id] = pad;
      const char* name = SDL_GameControllerName(pad);
      asked.notice = std::string("Gamepad connected: ") + (name ? name : "unnamed");
      return asked;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      asked.taken = true;
      const auto it = pads_.find(event.cdevice.which);
      // A pad that could not be opened was never stored, so its removal neither pauses nor shows a
      // notice.
      if (it == pads_.end()) return asked;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      // Holds are not kept per pad, so all are dropped even if another pad stays connected.
      Release();
      asked.notice = "Gamepad disconnected";
      // The player lost his hands mid-mission: hold the game until he is back.
      asked.pause = moment != Moment::Menus;
      return asked;
    }
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      asked.taken = true;
      const std::optional<Press> press = PressOf(event);
      if (!press) return asked;
      // Choosing a button on the Controls panel takes the next press, wherever it is.
      if (buttons_.awaiting()) {
        // Let-gos are swallowed too, so releasing the button that began the choice is not offered
        // as the answer.
        if (press->down) {
          if (press->name == "Back")
            buttons_.Cancel();
          else
            buttons_.Offer(press->name);
        }
        return asked;
      }
      const auto action = buttons_.ActionOf(press->name);
      if (moment == Moment::KillCamera) {
        // No press acts on a game standing still; a let-go still lets go of a held scope.
        asked.skipKillCamera = press->down && buttons_.Is(Action::SkipKillCamera, press->name);
        if (!press->down && action) Act(*action, false, asked);
        return asked;
      }
      if (moment == Moment::Mission) {
        if (action) Act(*action, press->down, asked);
        return asked;
      }
      // Menus go by the physical buttons, not the bindings, so rebinding can't leave a player
      // unable to navigate. Triggers do nothing here.
      if (!press->down || event.type != SDL_CONTROLLERBUTTONDOWN) return asked;
      using Menu = Asked::Menu;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: asked.menu = Menu::Up; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: asked.menu = Menu::Down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: asked.menu = Menu::Left; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: asked.menu = Menu::Right; break;
        case SDL_CONTROLLER_BUTTON_A: asked.menu = Menu::Press; break;
        case SDL_CONTROLLER_BUTTON_B: asked.menu = Menu::Back; break;
        default: break;
      }
      return asked;
    }
    default: return asked;
  }
}

void GamepadControls::Update(bool playing, float seconds) {
  if (!playing || pads_.empty()) {
    hands_.StickWalk(glm::vec2(0.0f));
    return;
  }
  // Both options are in hundredths: 15 becomes a dead zone of 0.15, and 200 a power of 2.
  const float deadZone = static_cast<float>(options::Get(options::kStickDeadZone)) / 100.0f;
  const float power = static_cast<float>(options::Get(options::kStickCurve)) / 100.0f;
  glm::vec2 walk(0.0f), look(0.0f);
  // All connected pads add up, so any of them can steer without being chosen first.
  for (const auto& [id, pad] : pads_) {
    walk += Stick(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, deadZone, power);
    look += Stick(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, deadZone, power);
  }
  hands_.StickWalk(glm::vec2(-walk.y, walk.x));  // pushed away is forward
  if (look == glm::vec2(0.0f)) return;
  // Scaling by the frame's seconds keeps the turn rate independent of frame rate: full tilt with a
  // look share of 1 turns about 2.3 degrees in 1/60 s.
  const float degrees = kLookDegreesPerSecond * hands_.LookShare() * seconds;
  const float invert = options::On(options::kInvertLook) ? -1.0f : 1.0f;
  // SDL's stick y grows downwards, hence the minus; inverting flips the vertical only.
  hands_.Look(look.x * degrees, -look.y * degrees * invert);
}

}  // namespace app
