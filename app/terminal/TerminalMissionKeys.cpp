#include "terminal/TerminalMissionKeys.h"

#include <initializer_list>

#include "terminal/TerminalKeyNames.h"
#include "terminal/TerminalScreen.h"

namespace app {

bool PressMissionKey(MissionProbe& mission, const bindings::Bindings& keys, const Key& key,
                     const MissionKeyPress& press, std::string& said) {
  using bindings::Action;
  said.clear();
  const auto action = keys.ActionOf(TerminalKeyName(key));
  if (!action) return false;
  const MissionKeyState& last = press.last;
  const auto walk = [&](int forward, int right) {
    const WalkStep step = press.walk.Press(forward, right, press.seconds, last.stance);
    mission.Walk(step.forward, step.right);
  };
  // A degree a press: at 40 m that is 0.7 m, about a body's width. Zoom makes it finer, from
  // the scope as it is now: keys typed ahead (zoom, then turn) come before the next frame.
  const float step = TerminalAimStep(mission.Magnification());
  switch (*action) {
    case Action::WalkForward: walk(1, 0); break;
    case Action::WalkBack: walk(-1, 0); break;
    case Action::WalkLeft: walk(0, -1); break;
    case Action::WalkRight: walk(0, 1); break;
    case Action::AimLeft: mission.Turn(-step); break;
    case Action::AimRight: mission.Turn(step); break;
    case Action::AimLeftFar: mission.Turn(-10 * step); break;
    case Action::AimRightFar: mission.Turn(10 * step); break;
    case Action::AimUp: mission.Pitch(step); break;
    case Action::AimDown: mission.Pitch(-step); break;
    case Action::Reload: said = mission.Reload(); break;
    case Action::SwitchWeapon: said = mission.SwitchWeapon(); break;
    case Action::FirstWeapon: said = mission.SelectWeapon(1); break;
    case Action::SecondWeapon: said = mission.SelectWeapon(2); break;
    case Action::Crouch: said = mission.Crouch(!last.crouched); break;
    // A press holds the breath until it runs out or a second press lets it go.
    case Action::Breath: said = mission.Breath(!last.breathHeld); break;
    case Action::ZoomIn: mission.Zoom(1.0f); break;
    case Action::ZoomOut: mission.Zoom(-1.0f); break;
    case Action::Fire: {
      // What the round does is said when it lands.
      const ShotSeen shot = mission.Shoot();
      if (!shot.fired && !shot.word.empty()) said = "Shot: " + shot.word;
      break;
    }
    default: return false;  // the loop's own: pause, keeping the replay
  }
  return true;
}

std::vector<std::string> MissionKeyHelp(const bindings::Bindings& keys) {
  using bindings::Action;
  // The first key of each action, as short as the bar needs.
  const auto key = [&keys](Action action) {
    const auto& bound = keys.Keys(action);
    return bound.empty() ? std::string("-") : ShortKeyName(bound.front());
  };
  const auto of = [&key](std::initializer_list<Action> actions, const char* does) {
    std::string item;
    for (const Action action : actions) item += key(action) + " ";
    return item + does;
  };
  return {of({Action::WalkForward, Action::WalkLeft, Action::WalkBack, Action::WalkRight}, "walk"),
          of({Action::AimLeft, Action::AimRight}, "aim"),
          of({Action::AimUp, Action::AimDown}, "up/down"),
          of({Action::ZoomIn, Action::ZoomOut}, "zoom"),
          of({Action::Fire}, "fire"),
          of({Action::Breath}, "breath"),
          of({Action::Reload}, "reload"),
          of({Action::SwitchWeapon, Action::FirstWeapon, Action::SecondWeapon}, "weapon"),
          of({Action::Crouch}, "crouch"),
          of({Action::Pause}, "pause"),
          "Tab buttons",
          "F10 quit"};
}

}  // namespace app
