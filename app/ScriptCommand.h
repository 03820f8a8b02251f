#pragma once
// One command of a headless play script, as the parser reads it from a line.

#include <string>
#include <vector>

namespace app {

enum class CommandKind {
  Wait,               // seconds
  Frames,             // count
  Click,              // labels
  Await,              // labels, seconds
  Toggle,             // labels[0], on
  Slide,              // labels[0], value
  Type,               // labels[0], text
  Ad,                 // answer
  Fill,               // network, format, on
  KillAll,
  Kill,               // count: the enemy's place in activeEnemies, from 1
  DestroyExplosives,
  Die,
  GotoKey,
  GotoHostage,
  GotoMine,           // count: the mine's place among the registered explosives' mines, from 1
  Screen,
  Status,
  ExpectText,         // text
  ExpectButton,       // labels[0]
  ExpectPref,         // key, text (the value), absent
  ExpectLog,          // text
  Quit,
};

enum class AdAnswer { Watch, Skip, Fail, Close };

struct ScriptCommand {
  CommandKind kind = CommandKind::Quit;
  int line = 0;                     // 1-based line of the script it came from
  std::vector<std::string> labels;  // button, toggle, slider or input labels
  double seconds = 0;               // wait, await
  long long count = 0;              // frames, kill N, goto mine N
  double value = 0;                 // slide
  bool on = false;                  // toggle on, fill yes
  std::string text;                 // type, expect text/log, expect pref value
  std::string key;                  // expect pref
  bool absent = false;              // expect pref KEY absent
  AdAnswer answer = AdAnswer::Watch;
  std::string network;              // fill: admob, facebook, quill
  std::string format;               // fill: banner, interstitial, rewarded, video
};

}  // namespace app
