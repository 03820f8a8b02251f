#pragma once
// One command of a headless play script, as the parser reads it from a line.

#include <string>
#include <vector>

#include "HostProbes.h"

namespace app {

enum class CommandKind {
  Wait,         // seconds
  Frames,       // count
  Click,        // labels
  Await,        // labels, seconds
  Toggle,       // labels[0], on
  Slide,        // labels[0], value
  Type,         // labels[0], text
  Ad,           // answer
  Fill,         // network, format, on
  BannerClick,  // network
  KillAll,
  Kill,  // count: the guard's number for the mission
  DestroyExplosives,
  Die,
  GotoKey,
  GotoHostage,
  GotoMine,  // count: the mine's place among the registered explosives' mines, from 1
  Screen,
  ScreenIds,
  Status,
  Guards,
  ExpectText,    // text
  ExpectButton,  // labels[0]
  ExpectPref,    // key, text (the value), absent
  ExpectLog,     // text
  ExpectHeard,   // text
  Screenshot,    // text: the PNG file (only where a window draws the game)
  Quit,
  // Aimed play: each acts through the player's own controls.
  AimAt,  // target, count (0: the nearest), head
  Aim,    // yaw, pitch
  Shoot,
  Reload,
  Switch,
  Crouch,  // on
  Breath,  // on: hold, off: let go
  Ballistics,
  Walk,    // forward, right, seconds
  WalkTo,  // target (key or hostage)
};

struct ScriptCommand {
  CommandKind kind = CommandKind::Quit;
  int line = 0;                     // 1-based line of the script it came from
  std::vector<std::string> labels;  // button, toggle, slider or input labels
  double seconds = 0;               // wait, await
  long long count = 0;              // frames, kill N, goto mine N, aim at KIND N
  double value = 0;                 // slide
  bool on = false;                  // toggle on, fill yes
  std::string text;                 // type, expect text/log, expect pref value
  std::string key;                  // expect pref
  bool absent = false;              // expect pref KEY absent
  AdAnswer answer = AdAnswer::Watch;
  std::string network;            // fill: admob, facebook, quill; banner click: admob, facebook
  std::string format;             // fill: banner, interstitial, rewarded, video
  Target target = Target::Enemy;  // aim at, walk to
  bool head = false;              // aim at enemy … head
  double yaw = 0, pitch = 0;      // aim: degrees
  double forward = 0, right = 0;  // walk: the stick, each from -1 to 1
};

}  // namespace app
