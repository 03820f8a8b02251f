#include "window/GamepadControls.h"

#include <algorithm>
#include <cmath>

#include "profile/PlayerOptions.h"
#include "window/PlayControls.h"

namespace app {
namespace {

constexpr float kFullAxis = 32767.0f;
// A trigger counts as pulled past half its travel and as let go under a third, so a finger
// resting on it never fires twice.
constexpr float kTriggerPulled = 0.5f, kTriggerLetGo = 0.3f;

using bindings::Action;

constexpr PadControl kPadControls[] = {
    {Action::WalkForward, "left stick"},
    {Action::WalkBack, "left stick"},
    {Action::WalkLeft, "left stick"},
    {Action::WalkRight, "left stick"},
    {Action::AimLeft, "right stick"},
    {Action::AimRight, "right stick"},
    {Action::AimUp, "right stick"},
    {Action::AimDown, "right stick"},
    {Action::Fire, "right trigger"},
    {Action::Scope, "left trigger, held"},
    {Action::ZoomIn, "right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {Action::ZoomOut, "left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {Action::Reload, "X", SDL_CONTROLLER_BUTTON_X},
    {Action::SwitchWeapon, "Y", SDL_CONTROLLER_BUTTON_Y},
    {Action::Crouch, "B", SDL_CONTROLLER_BUTTON_B},
    {Action::Breath, "left stick pressed, held", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {Action::Pause, "Start", SDL_CONTROLLER_BUTTON_START},
    {Action::SkipKillCamera, "any button"},  // taken before the mission's buttons (GameWindow)
};

}  // namespace

std::span<const PadControl> PadControls() { return kPadControls; }

GamepadControls::GamepadControls(PlayControls& hands) : hands_(hands) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no pads: the keys and mouse still play
  // Pads already plugged in arrive as added events, like those plugged in later.
}

GamepadControls::~GamepadControls() {
  for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

float GamepadControls::Response(float tilt) {
  const float past = (std::clamp(tilt, 0.0f, 1.0f) - kDeadZone) / (1.0f - kDeadZone);
  return past <= 0 ? 0.0f : past * past;
}

glm::vec2 GamepadControls::Stick(SDL_GameController* pad, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
  const glm::vec2 raw(static_cast<float>(SDL_GameControllerGetAxis(pad, x)) / kFullAxis,
                      static_cast<float>(SDL_GameControllerGetAxis(pad, y)) / kFullAxis);
  // The dead zone is round, so a diagonal push acts like a straight one of the same length.
  const float tilt = std::min(1.0f, glm::length(raw));
  if (tilt <= kDeadZone) return glm::vec2(0.0f);
  return raw / glm::length(raw) * Response(tilt);
}

void GamepadControls::Release() {
  if (breathHeld_) hands_.Breath(false);
  if (scopeHeld_) hands_.RaiseScope(false);
  fireHeld_ = scopeHeld_ = breathHeld_ = false;
  hands_.StickWalk(glm::vec2(0.0f));
}

GamepadControls::Asked GamepadControls::HandleEvent(const SDL_Event& event, bool playing) {
  Asked asked;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      asked.taken = true;
      SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
      if (!pad) return asked;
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
      if (it == pads_.end()) return asked;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      Release();
      asked.notice = "Gamepad disconnected";
      // The player lost his hands mid-mission: hold the game until he is back.
      asked.pause = playing;
      return asked;
    }
    case SDL_CONTROLLERAXISMOTION: {
      asked.taken = true;
      // A trigger's state is followed whatever the screen, so a let-go is never missed; only
      // a pull in play acts.
      const float pull = static_cast<float>(event.caxis.value) / kFullAxis;
      bool* held = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT  ? &fireHeld_
                   : event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? &scopeHeld_
                                                                         : nullptr;
      if (!held) return asked;
      const bool now = *held ? pull > kTriggerLetGo : pull > kTriggerPulled;
      if (now == *held) return asked;
      *held = now;
      if (!playing) return asked;
      if (held == &fireHeld_ && now) hands_.Fire();
      if (held == &scopeHeld_) hands_.RaiseScope(now);
      return asked;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      asked.taken = true;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      if (!playing) {
        if (!down) return asked;
        using Menu = Asked::Menu;
        switch (button) {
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
      for (const PadControl& control : kPadControls) {
        if (control.button != button) continue;
        switch (control.action) {
          case Action::Breath:
            breathHeld_ = down;
            hands_.Breath(down);
            break;
          case Action::ZoomIn:
          case Action::ZoomOut:
            if (down) hands_.Zoom(control.action == Action::ZoomIn ? 1.0f : -1.0f);
            break;
          case Action::Reload:
            if (down) hands_.Reload();
            break;
          case Action::SwitchWeapon:
            if (down) hands_.SwitchWeapon();
            break;
          case Action::Crouch:
            if (down) hands_.Crouch();
            break;
          case Action::Pause: asked.pause = down; break;
          default: break;
        }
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
  glm::vec2 walk(0.0f), look(0.0f);
  for (const auto& [id, pad] : pads_) {
    walk += Stick(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
    look += Stick(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
  }
  hands_.StickWalk(glm::vec2(-walk.y, walk.x));  // pushed away is forward
  if (look == glm::vec2(0.0f)) return;
  const float degrees = kLookDegreesPerSecond * hands_.LookShare() * seconds;
  const float invert = options::On(options::kInvertLook) ? -1.0f : 1.0f;
  hands_.Look(look.x * degrees, -look.y * degrees * invert);
}

}  // namespace app
