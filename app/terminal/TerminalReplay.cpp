/*
 * Plays a recorded mission back on a curses screen and turns how it went into an exit code. Each
 * pass of the loop reads the keys, asks the controls how many steps the elapsed time is worth,
 * runs them through the player and redraws. The stepping waits while the kill camera holds, and an
 * error kept in problem_ stops it for good, though keys and drawing go on until the viewer leaves
 * or a signal comes. The key bindings are taken up after Begin, once the recorded profile is in
 * place.
 */
#include "terminal/TerminalReplay.h"

#include <chrono>
#include <deque>
#include <iostream>
#include <thread>

#include <ncurses.h>

#include "ExitCodes.h"
#include "Session.h"
#include "TextFormat.h"
#include "WidgetQuery.h"
#include "playback/ReplayControls.h"
#include "playback/ReplayHost.h"
#include "playback/ReplayPlayer.h"
#include "terminal/TerminalCurses.h"
#include "terminal/TerminalKeyNames.h"
#include "terminal/TerminalKillCamera.h"
#include "terminal/TerminalScreen.h"
#include "terminal/TerminalSignals.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

class TerminalReplay {
 public:
  // Members are initialised in the order they are declared, recorded_ before player_, so the hash
  // is copied before the replay is moved from.
  TerminalReplay(Session& session, Replay replay)
      : session_(session), recorded_(replay.hash), player_(session, std::move(replay)) {}

  int Run() {
    CursesScreen screen;
    try {
      player_.Begin();
    } catch (const ReplayError& e) {
      problem_ = e.what();
    }
    // The keys the player had bound when it was recorded: the profile played back is that one.
    session_.bindings().Use(TerminalKeys(), session_.engine().store());
    auto last = Clock::now();
    while (!quit_ && !StopSignal()) {
      ReadKeys();
      const auto now = Clock::now();
      const double seconds = std::chrono::duration<double>(now - last).count();
      last = now;
      // The kill camera holds the recorded mission as it holds a played one.
      if (!killCamera_.Holds(static_cast<float>(seconds))) PlaySteps(controls_.StepsFor(seconds));
      Draw();
      // The wake-up time counts from the clock reading above, so the time spent stepping and
      // drawing comes out of the wait: 5 ms of work leaves a sleep of about 11.7 ms.
      std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
    }
    // A signal outranks the replay's result: signal 15 gives 143.
    if (StopSignal()) return 128 + StopSignal();
    // ending() is read only once the player has finished. Leaving early without a problem gives 0,
    // since there is no hash to compare yet.
    return problem_.empty() && (!player_.finished() || player_.ending()->hash == recorded_) ? 0 : kExitReplayDiverged;
  }

 private:
  void PlaySteps(int steps) {
    for (int i = 0; i < steps && problem_.empty() && !player_.finished(); ++i) {
      try {
        for (auto& line : player_.Step()) Say(std::move(line));
      } catch (const ReplayError& e) {
        problem_ = e.what();
      }
      killCamera_.Hear(session_.mission(), session_.engine().time().unscaledTime);
      // The steps left in this batch are dropped, not saved up, so the mission stands at the step
      // that started the camera.
      if (killCamera_.showing()) break;
    }
  }

  void ReadKeys() {
    wint_t code = 0;
    // Takes every waiting key in one pass. It counts on get_wch giving ERR when none is left; a
    // read that waited would stall the playback.
    for (int kind; (kind = get_wch(&code)) != ERR;) {
      const Key key{kind == KEY_CODE_YES, code};
      // A key that skips the kill camera is spent here, so the same press cannot also leave the
      // replay.
      if (killCamera_.showing() && killCamera_.Skips(key, session_.bindings())) continue;
      // Esc, F10 and Ctrl-C always leave; the rest are the player's replay keys.
      if (key.IsKey(KEY_F(10)) || key.IsEscape() || key.Is(3) ||
          controls_.Press(session_.bindings(), TerminalKeyName(key)) == bindings::Action::ReplayLeave)
        quit_ = true;
    }
  }

  void Say(std::string text) {
    notices_.push_back(std::move(text));
    if (notices_.size() > 3) notices_.pop_front();
  }

  std::string StatusLine() const {
    std::string line = "REPLAY " + player_.replay().scene + "  step " + std::to_string(player_.step()) + "/" +
                       std::to_string(player_.steps()) + "  " + controls_.Describe();
    if (!problem_.empty()) return line + "  left its recorded mission: " + problem_;
    if (player_.finished()) {
      const auto& ending = *player_.ending();
      line += "  ended: " + ending.outcome + (ending.hash == recorded_ ? ", as recorded" : ", NOT as recorded");
    }
    return line;
  }

  void Draw() {
    erase();
    engine::Engine& engine = session_.engine();
    TerminalScene scene;
    scene.widgets = ReachableWidgets(engine, &session_.ads());
    MissionView view;
    if (session_.mission().View(view)) {
      scene.mission = &view;
      scene.mapScale = &mapScale_;
      scene.seconds = kFrameSeconds;
    }
    scene.notices.push_back(SanitizeForTerminal(StatusLine()));
    if (killCamera_.showing()) scene.notices.push_back(SanitizeForTerminal(killCamera_.Line(session_.bindings())));
    for (const auto& notice : notices_) scene.notices.push_back(SanitizeForTerminal(notice));
    scene.help = ReplayControls::Help(session_.bindings());
    CursesCanvas canvas;
    DrawTerminal(canvas, scene);
    refresh();
  }

  Session& session_;
  std::string recorded_;
  ReplayPlayer player_;
  ReplayControls controls_;
  MapScale mapScale_;
  TerminalKillCamera killCamera_;
  std::deque<std::string> notices_;
  std::string problem_;
  bool quit_ = false;
};

}  // namespace

int RunTerminalReplay(Session& session, const HostOptions& options) {
  Replay replay;
  // Returns before any curses screen is opened, so what LoadReplay writes to std::cerr lands on
  // the ordinary terminal.
  if (const int code = LoadReplay(options, replay, std::cerr)) return code;
  TerminalReplay play(session, std::move(replay));
  return play.Run();
}

}  // namespace app
