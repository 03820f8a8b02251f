#pragma once
// Terminal play's loop: keys read and sent where they belong (an ad, a name being typed, the
// mission, the menus, the replays list), the game stepped at its fixed frame, and the screen
// drawn from what the game shows.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "Session.h"
#include "SoundCaptions.h"
#include "terminal/TerminalFocus.h"
#include "terminal/TerminalInput.h"
#include "terminal/TerminalKillCamera.h"
#include "terminal/TerminalMapScale.h"
#include "terminal/TerminalMissionKeys.h"
#include "terminal/TerminalNameEdit.h"
#include "terminal/TerminalNotices.h"
#include "terminal/TerminalReplayList.h"
#include "terminal/TerminalScreen.h"

namespace app {

class TerminalPlay {
 public:
  // Gives the session the terminal's key table unless it has one.
  explicit TerminalPlay(Session& session);

  // Until F10, a signal or the end of input: 0, 128 and the signal, or kExitInputEnded.
  int Run();

 private:
  using Clock = std::chrono::steady_clock;

  void ReadKeys();
  void ReplayListKey(const Key& key);
  void WaitForReplay(pid_t child);
  void TypeName(const Key& key);
  bool PauseKey(const Key& key);
  // While the Controls panel waits for a key: hands it the key pressed.
  bool ControlsKey(const Key& key);
  void Say(std::string text, double seconds = 3.0) { notices_.Say(std::move(text), seconds); }

  // The menus: the focus, a control pressed, a slider nudged, Esc as Back.
  std::vector<LaidOutWidget> Focusables() const;
  engine::Component* Focused() const { return focus_.focused(); }
  void MoveFocus(int by);
  void Activate(engine::Component* widget);
  void Nudge(engine::Slider& slider, int direction);
  void Back();
  void Click(int row, int column);

  void NoticeOutsideEffects();
  std::vector<std::string> Help(bool inMission) const;
  void Draw();

  Session& session_;
  engine::Engine& engine_;
  TerminalInput input_;
  bool quit_ = false;
  DrawnScreen drawn_;
  FocusKeeper focus_;
  MapScale mapScale_;
  NameEdit name_;
  TerminalNotices notices_;
  TerminalKillCamera killCamera_;
  TerminalReplayList replays_;
  SoundCaptions captions_;                 // the terminal plays no sound: what it would have said
  int palette_ = -1;                       // the colour-blind palette in use (1) or not (0); -1: not yet set
  engine::Ref<engine::Component> chosen_;  // the control the player last moved the focus to
  size_t addressesSeen_ = 0;
  long long landingsSeen_ = 0;  // rounds already told of
  // The mission as the last frame showed it.
  bool inMission_ = false;
  MissionKeyState missionKeys_;
  TerminalWalk walk_;
  std::pair<ShotImpact, Clock::time_point> impact_{};  // where the last shot landed, until when
};

}  // namespace app
