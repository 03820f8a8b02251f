#include "terminal/Terminal.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cwchar>
#include <deque>
#include <optional>
#include <thread>
#include <iostream>
#include <string>
#include <vector>

#include <ncurses.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include "Host.h"
#include "Session.h"
#include "terminal/TerminalCanvas.h"
#include "terminal/TerminalCurses.h"
#include "terminal/TerminalFitness.h"
#include "terminal/TerminalFocus.h"
#include "terminal/TerminalKeys.h"
#include "terminal/TerminalMapScale.h"
#include "terminal/TerminalScreen.h"
#include "terminal/TerminalSignals.h"
#include "TextFormat.h"
#include "WidgetQuery.h"
#include "replay/ReplayHost.h"
#include "replay/ReplayLaunch.h"
#include "terminal/TerminalReplayList.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Brief words on screen: the last shot, a key taken, an address opened.
struct Notice {
  std::string text;
  Clock::time_point until;
};

std::string Utf8(wint_t code) {
  std::string out;
  const auto c = static_cast<unsigned>(code);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Whether standard input has something to read, or has ended (a file read to its end,
// /dev/null, a pipe whose writer left, a closed descriptor): curses reads an ended input as
// "no key yet", so the descriptor itself is asked.
bool InputReadyOrEnded() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0 && input.revents != 0;
}

class TerminalPlay {
 public:
  explicit TerminalPlay(Session& session) : session_(session), engine_(session.engine()) {}

  int Run() {
    CursesScreen screen;
    // Log lines go to the log file; the help bar keeps to the controls.
    session_.Start();
    auto next = Clock::now();
    const auto frame = std::chrono::microseconds(16667);
    while (!quit_) {
      if (StopSignal()) break;
      ReadKeys();
      if (quit_) break;
      if (!FullScreenAdShown(&session_.ads())) engine_.Frame(kFrameSeconds);
      if (engine_.device().quitRequested) break;
      NoticeOutsideEffects();
      Draw();
      next += frame;
      const auto now = Clock::now();
      if (next > now)
        std::this_thread::sleep_until(next);
      else
        next = now;  // a slow frame: do not try to catch up
    }
    // Stopped by a signal: say so to the shell the usual way, after a clean shutdown.
    if (StopSignal()) return 128 + StopSignal();
    return inputEnded_ ? kExitInputEnded : 0;
  }

 private:
  std::vector<LaidOutWidget> Focusables() const {
    std::vector<LaidOutWidget> out;
    for (const auto& w : drawn_.layout)
      if (w.focusable) out.push_back(w);
    return out;
  }

  engine::Component* Focused() const { return focus_.focused(); }

  void MoveFocus(int by) {
    const auto focusables = Focusables();
    if (focusables.empty()) return;
    int at = 0;
    for (size_t i = 0; i < focusables.size(); ++i)
      if (focusables[i].widget == Focused()) at = static_cast<int>(i);
    const int count = static_cast<int>(focusables.size());
    at = ((at + by) % count + count) % count;
    focus_.Set(focusables[static_cast<size_t>(at)].widget);
    chosen_ = focus_.focused();
  }

  void Say(std::string text, double seconds = 3.0) {
    notices_.push_back({std::move(text), Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000))});
    if (notices_.size() > 3) notices_.pop_front();
  }

  void Activate(engine::Component* widget) {
    if (!widget) return;
    engine::Ref<engine::Component> target = widget;
    if (auto* input = dynamic_cast<engine::InputField*>(widget)) {
      StartEditing(*input);
      return;
    }
    if (auto* button = dynamic_cast<engine::Button*>(widget); button && button->interactable) {
      // These go to the game services, which show nothing in a terminal.
      if (button->label == "Achievements" || button->label == "Leaderboard")
        Say(button->label + ": asked the game services (they show outside the game)");
    }
    engine_.Post([target] {
      if (!target) return;
      if (auto* button = dynamic_cast<engine::Button*>(target.get()))
        button->Press();
      else if (auto* toggle = dynamic_cast<engine::Toggle*>(target.get()))
        toggle->UserSet(!toggle->isOn());
    });
  }

  void StartEditing(engine::InputField& input) {
    editing_ = &input;
    edited_ = input.text;
  }

  void Nudge(engine::Slider& slider, int direction) {
    const float step = slider.wholeNumbers ? 1.0f : (slider.maxValue - slider.minValue) / 20.0f;
    engine::Ref<engine::Slider> target = &slider;
    const float value = slider.value() + step * static_cast<float>(direction);
    engine_.Post([target, value] {
      if (target) target->UserSet(value);
    });
  }

  void Back() {
    if (auto* button = EscapeButton(engine_, &session_.ads())) Activate(button);
  }

  void CommitEdit() {
    engine::Ref<engine::InputField> target = editing_;
    engine_.Post([target, text = edited_] {
      if (target) target->UserType(text);
    });
    editing_.reset();
  }

  void EditKey(const Key& key) {
    if (key.IsEscape()) {
      editing_.reset();
    } else if (key.IsEnter() || key.Is('\t')) {
      CommitEdit();
      if (key.Is('\t')) MoveFocus(1);
    } else if (key.IsKey(KEY_BACKSPACE) || key.Is(127) || key.Is(8)) {
      // Drop one whole UTF-8 character.
      while (!edited_.empty() && (static_cast<unsigned char>(edited_.back()) & 0xC0) == 0x80) edited_.pop_back();
      if (!edited_.empty()) edited_.pop_back();
    } else if (!key.function && key.code >= 0x20 && key.code != 0x7f && std::iswprint(key.code)) {
      // Whole characters only, never past the field's own limit.
      const std::string longer = edited_ + SanitizeForTerminal(Utf8(key.code));
      if (editing_ && editing_->Limited(longer) == longer) edited_ = longer;
    }
  }

  // Keys that act in a mission; false when the key is not one of them.
  bool MissionKey(const Key& key) {
    MissionProbe& mission = session_.mission();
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
    const float step = AimStep();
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
      SayIfRefused(mission.Reload());
      return true;
    }
    if (key.IsLetter('q')) {
      SayIfRefused(mission.SwitchWeapon());
      return true;
    }
    if (key.Is('1') || key.Is('2')) {
      SayIfRefused(mission.SelectWeapon(key.Is('1') ? 1 : 2));
      return true;
    }
    if (key.IsLetter('c')) {
      SayIfRefused(mission.Crouch(!crouched_));
      return true;
    }
    // A press holds the breath until it runs out or a second press lets it go.
    if (key.IsLetter('b')) {
      SayIfRefused(mission.Breath(breath_.rfind("held", 0) != 0));
      return true;
    }
    if (key.IsLetter('z') || key.IsLetter('x')) {
      mission.Zoom(key.IsLetter('z') ? 1.0f : -1.0f);
      return true;
    }
    if (key.Is(' ')) {
      // What the round does is said when it lands (NoticeOutsideEffects).
      const ShotSeen shot = mission.Shoot();
      if (!shot.fired && !shot.word.empty()) Say("Shot: " + shot.word, 2.0);
      return true;
    }
    return false;
  }

  void SayIfRefused(const std::string& refusal) {
    if (!refusal.empty()) Say(refusal, 2.0);
  }

  // p pauses, and resumes from the pause menu.
  // p pauses and resumes; Esc pauses a mission being played (behind the pause menu it is Back).
  bool PauseKey(const Key& key) {
    const bool pauses = key.IsEscape() && session_.mission().InputCounts() && !ModalShown(engine_) &&
                        FindButton(engine_, &session_.ads(), {"Pause"}, true);
    if (!key.IsLetter('p') && !pauses) return false;
    if (auto* button = FindButton(engine_, &session_.ads(), {"Pause", "Resume"}, true)) Activate(button);
    return true;
  }

  float AimStep() const { return TerminalAimStep(magnification_); }

  bool ReadKey(Key& key) {
    wint_t code = 0;
    int kind = get_wch(&code);
    // No key from curses while the input is ready has ended it, unless a key arrived just
    // then: a second reading takes that key.
    if (kind == ERR && InputReadyOrEnded()) {
      kind = get_wch(&code);
      if (kind == ERR && InputReadyOrEnded()) inputEnded_ = true;
    }
    if (kind == ERR) return false;
    key.function = kind == KEY_CODE_YES;
    key.code = code;
    return true;
  }

  void ReadKeys() {
    std::vector<Key> read;
    for (Key key; ReadKey(key);) read.push_back(key);
    for (const Key& key : WithoutUnknownSequences(read)) {
      if (key.IsKey(KEY_F(10)) || key.Is(3) /* Ctrl-C */) {
        quit_ = true;
        return;
      }
      if (key.IsKey(KEY_RESIZE)) continue;
      if (key.IsKey(KEY_F(9))) {
        Say(KeepLastReplay(session_), 4.0);
        continue;
      }
      if (replays_.open()) {
        ReplayListKey(key);
        continue;
      }
      // The replays list opens from the menus, never over a mission being played.
      if (key.IsKey(KEY_F(8)) && !inMission_ && !FullScreenAdShown(&session_.ads())) {
        if (session_.replayFolder())
          replays_.Open(session_.replayFolder()->List());
        else
          Say("No replays: this game keeps no profile file", 3.0);
        continue;
      }
      if (editing_) {
        EditKey(key);
        continue;
      }
      if (FullScreenAdShown(&session_.ads())) {
        if (key.IsLetter('w'))
          session_.ads().Answer(AdAnswer::Watch);
        else if (key.IsLetter('s'))
          session_.ads().Answer(AdAnswer::Skip);
        else if (key.IsLetter('c') || key.IsEscape())
          session_.ads().Answer(AdAnswer::Close);
        continue;
      }
      if (key.IsKey(KEY_MOUSE)) {
        MEVENT event;
        if (getmouse(&event) == OK) Click(event.y, event.x);
        continue;
      }
      engine::Component* focused = Focused();
      // Letters typed on a focused name field go into it.
      if (auto* input = dynamic_cast<engine::InputField*>(focused);
          input && !key.function && key.code >= 0x20 && key.code != 0x7f) {
        StartEditing(*input);
        EditKey(key);
        continue;
      }
      // A slider the player moved to (the zoom, the sensitivity) takes left and right from the aim.
      if (auto* chosen = dynamic_cast<engine::Slider*>(focused);
          chosen && focused == chosen_.get() && (key.IsKey(KEY_LEFT) || key.IsKey(KEY_RIGHT))) {
        Nudge(*chosen, key.IsKey(KEY_RIGHT) ? 1 : -1);
        continue;
      }
      // Mission keys only while the mission takes them: never behind a dialog.
      if (inMission_ && PauseKey(key)) continue;
      if (inMission_ && session_.mission().InputCounts() && !ModalShown(engine_) && MissionKey(key)) continue;
      auto* slider = dynamic_cast<engine::Slider*>(focused);
      if (key.Is('\t') || key.IsKey(KEY_DOWN))
        MoveFocus(1);
      else if (key.IsKey(KEY_BTAB) || key.IsKey(KEY_UP))
        MoveFocus(-1);
      else if (key.IsKey(KEY_RIGHT))
        slider ? Nudge(*slider, 1) : MoveFocus(1);
      else if (key.IsKey(KEY_LEFT))
        slider ? Nudge(*slider, -1) : MoveFocus(-1);
      else if (key.IsEnter())
        Activate(focused);
      else if (key.IsEscape())
        Back();
    }
    if (inputEnded_) quit_ = true;
  }

  void ReplayListKey(const Key& key) {
    using ListKey = TerminalReplayList::Key;
    const ListKey pressed = key.IsKey(KEY_UP) || key.IsKey(KEY_BTAB) ? ListKey::Up
                            : key.IsKey(KEY_DOWN) || key.Is('\t')    ? ListKey::Down
                            : key.IsEnter()                          ? ListKey::Enter
                            : key.IsEscape() || key.IsKey(KEY_F(8))  ? ListKey::Escape
                                                                     : ListKey::Other;
    if (replays_.Press(pressed) != TerminalReplayList::Answer::Watch) return;
    // The replay takes the terminal while it plays; the game waits in its menus.
    std::string problem;
    endwin();
    const pid_t child = WatchReplay(replays_.chosen()->path, session_.contentDir(), ReplayScreen::Terminal, problem);
    if (child > 0)
      while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    refresh();
    if (!problem.empty()) Say(problem, 4.0);
  }

  void Click(int row, int column) {
    for (const auto& w : drawn_.layout) {
      const int top = drawn_.widgetTop + w.row;
      if (w.focusable && row == top && column >= w.column && column < w.column + w.width) {
        focus_.Set(w.widget);
        chosen_ = w.widget;
        Activate(w.widget);
        return;
      }
    }
  }

  // An address opened for the player happens outside the terminal: say so for a moment.
  void NoticeOutsideEffects() {
    const auto& opened = engine_.device().openedAddresses;
    for (; addressesSeen_ < opened.size(); ++addressesSeen_) Say("Opened: " + opened[addressesSeen_], 4.0);
    for (const ShotSeen& shot : session_.mission().LandingsSince(landingsSeen_)) {
      std::string words = "Shot: " + shot.word;
      if (!shot.what.empty()) words += ", " + shot.what;
      words += ", " + std::to_string(static_cast<int>(std::lround(shot.metres))) + " m";
      char flight[32];
      std::snprintf(flight, sizeof flight, " after %.2f s", static_cast<double>(shot.seconds));
      words += flight;
      if (shot.word == "miss") {
        char off[64];
        std::snprintf(off, sizeof off, ", %.1f m %s %.1f m %s", static_cast<double>(std::abs(shot.aboveAim)),
                      shot.aboveAim < 0 ? "low" : "high", static_cast<double>(std::abs(shot.rightOfAim)),
                      shot.rightOfAim < 0 ? "left" : "right");
        words += off;
      }
      Say(words, 2.5);
      impact_ = {ShotImpact{shot.x, shot.z}, Clock::now() + std::chrono::milliseconds(1500)};
    }
  }

  std::vector<std::string> Help(bool inMission) const {
    if (FullScreenAdShown(&session_.ads())) return {"w watch", "s skip", "c close", "F10 quit"};
    if (editing_) return {"type the name", "Enter keep", "Esc cancel", "Backspace erase"};
    if (inMission && !ModalShown(engine_))
      return {"w a s d walk", "<- -> aim",    "t g up/down", "z x zoom", "Space fire",  "b breath",
              "r reload",     "q 1 2 weapon", "c crouch",    "p pause",  "Tab buttons", "F10 quit"};
    const bool paused = inMission && FindButton(engine_, &session_.ads(), {"Resume"}, true);
    std::vector<std::string> help = {"arrows/Tab move", "Enter press",    paused ? "p resume" : "Esc back",
                                     "F8 replays",      "F9 keep replay", "F10 quit"};
    if (dynamic_cast<engine::Slider*>(Focused())) help.insert(help.begin() + 1, "<- -> slider");
    if (dynamic_cast<engine::InputField*>(Focused())) help.insert(help.begin() + 1, "type a name");
    return help;
  }

  void Draw() {
    erase();
    if (replays_.open()) {
      CursesCanvas canvas;
      replays_.Draw(canvas);
      refresh();
      return;
    }
    const auto now = Clock::now();
    while (!notices_.empty() && notices_.front().until <= now) notices_.pop_front();

    TerminalScene scene;
    scene.ads = session_.ads().OnScreen();
    scene.widgets = ReachableWidgets(engine_, &session_.ads());
    MissionView view;
    // The view notes what happened since it was last asked: once a frame, here.
    const bool inMission = session_.mission().View(view);
    inMission_ = inMission;
    magnification_ = view.magnification;
    crouched_ = view.crouched;
    breath_ = view.breath;
    if (inMission) {
      scene.mission = &view;
      scene.mapScale = &mapScale_;
      scene.seconds = kFrameSeconds;
    } else {
      mapScale_.Reset();
    }
    // The focus follows panels as they are shown; it is worked out on what this frame shows.
    std::vector<FocusableWidget> focusables;
    const auto layout = LayOut(scene.widgets, COLS);
    for (const auto& w : layout)
      if (w.focusable) focusables.push_back({w.widget, session_.menus().InTopBar(*w.widget)});
    scene.focused = focus_.Update(focusables, session_.menus().TutorialPointsAt());
    scene.editing = editing_.get();
    scene.edited = edited_;
    if (inMission) {
      for (const auto& happening : view.happenings) Say(happening, 2.0);
      if (view.incomingFromDegrees) {
        const float relative = *view.incomingFromDegrees - view.playerYawDegrees;
        float bearing = std::fmod(std::fmod(*view.incomingFromDegrees, 360.0f) + 360.0f, 360.0f);
        scene.notices.push_back("Under fire from bearing " +
                                std::to_string(static_cast<int>(std::lround(bearing)) % 360) + " deg (" +
                                BearingWords(relative) + ")");
      }
      if (impact_.second > now) scene.impact = impact_.first;
    }
    engine::Component* skip = nullptr;
    if (session_.mission().CutScenePlaying(skip)) {
      scene.notices.push_back(skip ? "Cut-scene playing: Skip and start goes straight to the mission"
                                   : "Cut-scene playing");
      scene.skipAndStart = skip;
    }
    for (const auto& n : notices_) scene.notices.push_back(n.text);
    scene.help = Help(inMission);

    CursesCanvas canvas;
    drawn_ = DrawTerminal(canvas, scene);
    refresh();
  }

  Session& session_;
  engine::Engine& engine_;
  bool quit_ = false;
  bool inputEnded_ = false;  // no key can ever come: the game stops as F10 would
  DrawnScreen drawn_;
  FocusKeeper focus_;
  MapScale mapScale_;
  engine::Ref<engine::InputField> editing_;
  std::string edited_;
  std::deque<Notice> notices_;
  TerminalReplayList replays_;
  engine::Ref<engine::Component> chosen_;  // the control the player last moved the focus to
  size_t addressesSeen_ = 0;
  long long landingsSeen_ = 0;  // rounds already told of
  // The mission as the last frame showed it.
  bool inMission_ = false;
  float magnification_ = 1;
  bool crouched_ = false;
  std::string breath_;  // "ready", "held 3.2 s" or "recovering", as the last frame showed it
  std::pair<ShotImpact, Clock::time_point> impact_{};  // where the last shot landed, until when
};

}  // namespace

int RunTerminal(Session& session) {
  if (const std::string unfit = TerminalUnfit(); !unfit.empty()) {
    std::cerr << "longshot: " << unfit
              << "; play in a terminal that can (xterm, tmux, the Linux console), in a window, or from a script "
                 "with --headless\n";
    return kExitBadInput;
  }
  TerminalPlay play(session);
  const int code = play.Run();
  // Said once the screen is back, so the words stay in the terminal.
  if (code == kExitInputEnded)
    std::fprintf(stderr,
                 "longshot: standard input ended, so no key can come; the game stopped (the profile keeps "
                 "everything played). Play in a terminal, or script the game with --headless.\n");
  return code;
}

}  // namespace app
