#include "terminal/TerminalMissionKeys.h"

#include <ncurses.h>

#include "terminal/TerminalScreen.h"

namespace app {

bool PressMissionKey(MissionProbe& mission, const Key& key, const MissionKeyState& last, std::string& said) {
  said.clear();
  if (key.IsLetter('w')) {
    mission.Walk(0.5f, 0);
    return true;
  }
  if (key.IsLetter('s')) {
    mission.Walk(-0.5f, 0);
    return true;
  }
  if (key.IsLetter('a')) {
    mission.Walk(0, -0.5f);
    return true;
  }
  if (key.IsLetter('d')) {
    mission.Walk(0, 0.5f);
    return true;
  }
  // A degree a press: at 40 m that is 0.7 m, about a body's width. Zoom makes it finer.
  const float step = TerminalAimStep(last.magnification);
  if (key.IsKey(KEY_LEFT)) {
    mission.Turn(-step);
    return true;
  }
  if (key.IsKey(KEY_RIGHT)) {
    mission.Turn(step);
    return true;
  }
  if (key.IsKey(KEY_SLEFT)) {
    mission.Turn(-10 * step);
    return true;
  }
  if (key.IsKey(KEY_SRIGHT)) {
    mission.Turn(10 * step);
    return true;
  }
  if (key.IsKey(KEY_PPAGE) || key.IsLetter('t')) {
    mission.Pitch(step);
    return true;
  }
  if (key.IsKey(KEY_NPAGE) || key.IsLetter('g')) {
    mission.Pitch(-step);
    return true;
  }
  if (key.IsLetter('r')) {
    said = mission.Reload();
    return true;
  }
  if (key.IsLetter('q')) {
    said = mission.SwitchWeapon();
    return true;
  }
  if (key.Is('1') || key.Is('2')) {
    said = mission.SelectWeapon(key.Is('1') ? 1 : 2);
    return true;
  }
  if (key.IsLetter('c')) {
    said = mission.Crouch(!last.crouched);
    return true;
  }
  // A press holds the breath until it runs out or a second press lets it go.
  if (key.IsLetter('b')) {
    said = mission.Breath(!last.breathHeld);
    return true;
  }
  if (key.IsLetter('z') || key.IsLetter('x')) {
    mission.Zoom(key.IsLetter('z') ? 1.0f : -1.0f);
    return true;
  }
  if (key.Is(' ')) {
    // What the round does is said when it lands.
    const ShotSeen shot = mission.Shoot();
    if (!shot.fired && !shot.word.empty()) said = "Shot: " + shot.word;
    return true;
  }
  return false;
}

std::vector<std::string> MissionKeyHelp() {
  return {"w a s d walk", "<- -> aim",    "t g up/down", "z x zoom", "Space fire",  "b breath",
          "r reload",     "q 1 2 weapon", "c crouch",    "p pause",  "Tab buttons", "F10 quit"};
}

}  // namespace app
