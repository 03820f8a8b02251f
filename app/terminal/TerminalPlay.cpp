#include "terminal/TerminalPlay.h"

#include <cerrno>
#include <cmath>
#include <thread>

#include <ncurses.h>
#include <signal.h>
#include <sys/wait.h>

#include "ExitCodes.h"
#include "PlayerAccess.h"
#include "WidgetQuery.h"
#include "playback/ReplayLaunch.h"
#include "terminal/TerminalCurses.h"
#include "terminal/TerminalKeyNames.h"
#include "terminal/TerminalSignals.h"

namespace app {

TerminalPlay::TerminalPlay(Session& session)
    : session_(session), engine_(session.engine()), captions_(session.contentDir()) {
  if (!session_.bindings().inUse()) session_.bindings().Use(TerminalKeys(), engine_.store());
}

int TerminalPlay::Run() {
  CursesScreen screen;
  // Log lines go to the log file; the help bar keeps to the controls.
  session_.Start();
  auto next = Clock::now();
  auto last = next;
  const auto frame = std::chrono::microseconds(16667);
  while (!quit_) {
    if (StopSignal()) break;
    ReadKeys();
    if (quit_) break;
    const auto now = Clock::now();
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    // The kill camera's line holds the game as the window's slow motion does: no step meanwhile.
    if (!killCamera_.Holds(real) && !FullScreenAdShown(&session_.ads())) {
      engine_.Frame(kFrameSeconds);
      killCamera_.Hear(session_.mission(), engine_.time().unscaledTime);
    }
    if (engine_.device().quitRequested) break;
    captions_.Update(engine_);
    NoticeOutsideEffects();
    Draw();
    next += frame;
    if (const auto drawn = Clock::now(); next > drawn)
      std::this_thread::sleep_until(next);
    else
      next = drawn;  // a slow frame: do not try to catch up
  }
  // Stopped by a signal: say so to the shell the usual way, after a clean shutdown.
  if (StopSignal()) return 128 + StopSignal();
  return input_.ended() ? kExitInputEnded : 0;
}

std::vector<LaidOutWidget> TerminalPlay::Focusables() const {
  std::vector<LaidOutWidget> out;
  for (const auto& w : drawn_.layout)
    if (w.focusable) out.push_back(w);
  return out;
}

void TerminalPlay::MoveFocus(int by) {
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

void TerminalPlay::Activate(engine::Component* widget) {
  if (!widget) return;
  if (auto* input = dynamic_cast<engine::InputField*>(widget)) {
    name_.Start(*input);
    return;
  }
  if (auto* button = dynamic_cast<engine::Button*>(widget); button && button->interactable) {
    // These go to the game services, which show nothing in a terminal.
    if (button->label == "Achievements" || button->label == "Leaderboard")
      Say(button->label + ": asked the game services (they show outside the game)");
  }
  PostPress(engine_, widget);
}

void TerminalPlay::Nudge(engine::Slider& slider, int direction) { PostNudge(engine_, slider, direction); }

void TerminalPlay::Back() {
  if (auto* button = EscapeButton(engine_, &session_.ads())) Activate(button);
}

// The pause key (p unless rebound) pauses and resumes; Esc pauses a mission being played
// (behind the pause menu it is Back).
bool TerminalPlay::PauseKey(const Key& key) {
  const bool pauses = key.IsEscape() && session_.mission().InputCounts() && !ModalShown(engine_) &&
                      FindButton(engine_, &session_.ads(), {kPauseId}, true);
  if (!session_.bindings().Is(bindings::Action::Pause, TerminalKeyName(key)) && !pauses) return false;
  if (auto* button = FindButton(engine_, &session_.ads(), {kPauseId, kResumeId}, true)) Activate(button);
  return true;
}

void TerminalPlay::ReadKeys() {
  for (const Key& key : input_.ReadWaiting()) {
    if (key.IsKey(KEY_F(10)) || key.Is(3) /* Ctrl-C */) {
      quit_ = true;
      return;
    }
    if (key.IsKey(KEY_RESIZE)) continue;
    if (ControlsKey(key)) continue;
    if (session_.bindings().Is(bindings::Action::KeepReplay, TerminalKeyName(key))) {
      Say(session_.KeepLastReplay(), 4.0);
      continue;
    }
    if (replays_.open()) {
      ReplayListKey(key);
      continue;
    }
    // Under the kill camera no key acts on the game, which stands still; a few end it.
    if (killCamera_.showing()) {
      if (key.IsKey(KEY_MOUSE)) {
        MEVENT event;
        getmouse(&event);  // read, so the click is not left for later
      }
      killCamera_.Skips(key, session_.bindings());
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
    if (name_.active()) {
      TypeName(key);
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
      name_.Start(*input);
      TypeName(key);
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
    const double seconds = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    if (std::string said;
        inMission_ && session_.mission().InputCounts() && !ModalShown(engine_) &&
        PressMissionKey(session_.mission(), session_.bindings(), key, {missionKeys_, walk_, seconds}, said)) {
      if (!said.empty()) Say(said, 2.0);
      continue;
    }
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
  if (input_.ended()) quit_ = true;
}

void TerminalPlay::TypeName(const Key& key) {
  const NameEdit::Outcome outcome = name_.Press(key, engine_);
  if (outcome == NameEdit::Outcome::Kept && key.Is('\t')) MoveFocus(1);
  if (outcome == NameEdit::Outcome::Refused) Say(NameEdit::RefusedWords(), 4.0);
}

bool TerminalPlay::ControlsKey(const Key& key) {
  bindings::Bindings& keys = session_.bindings();
  if (!keys.awaiting()) return false;
  // The key goes to the Controls panel alone: Esc gives up, any other key is offered.
  if (key.IsEscape())
    keys.Cancel();
  else if (const std::string name = TerminalKeyName(key); !name.empty())
    keys.Offer(name);
  else if (!key.IsKey(KEY_MOUSE))
    keys.Offer("that key");  // said as refused: no binding can hold it
  return true;
}

void TerminalPlay::ReplayListKey(const Key& key) {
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
  if (child > 0) WaitForReplay(child);
  refresh();
  if (!problem.empty()) Say(problem, 4.0);
}

// The replay's own game has the terminal until it ends. A signal that ends this game is passed
// on to it, so it gives the terminal back and this one ends too, instead of waiting unseen.
void TerminalPlay::WaitForReplay(pid_t child) {
  bool passedOn = false;
  while (true) {
    const pid_t ended = ::waitpid(child, nullptr, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR)) return;
    if (StopSignal() && !passedOn) passedOn = ::kill(child, StopSignal()) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void TerminalPlay::Click(int row, int column) {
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
void TerminalPlay::NoticeOutsideEffects() {
  const auto& opened = engine_.device().openedAddresses;
  for (; addressesSeen_ < opened.size(); ++addressesSeen_) Say("Opened: " + opened[addressesSeen_], 4.0);
  for (const ShotSeen& shot : session_.mission().LandingsSince(landingsSeen_)) {
    Say(LandingWords(shot), 2.5);
    impact_ = {ShotImpact{shot.x, shot.z}, Clock::now() + std::chrono::milliseconds(1500)};
  }
}

std::vector<std::string> TerminalPlay::Help(bool inMission) const {
  if (FullScreenAdShown(&session_.ads())) return {"w watch", "s skip", "c close", "F10 quit"};
  if (name_.active()) return {"type the name", "Enter keep", "Esc cancel", "Backspace erase"};
  if (killCamera_.showing()) return TerminalKillCamera::Help(session_.bindings());
  if (session_.bindings().awaiting()) return {"press the new key", "Esc keep the old one", "F10 quit"};
  if (inMission && !ModalShown(engine_)) return MissionKeyHelp(session_.bindings());
  const bool paused = inMission && FindButton(engine_, &session_.ads(), {kResumeId}, true);
  std::vector<std::string> help = {"arrows/Tab move", "Enter press",    paused ? "p resume" : "Esc back",
                                   "F8 replays",      "F9 keep replay", "F10 quit"};
  if (dynamic_cast<engine::Slider*>(Focused())) help.insert(help.begin() + 1, "<- -> slider");
  if (dynamic_cast<engine::InputField*>(Focused())) help.insert(help.begin() + 1, "type a name");
  return help;
}

void TerminalPlay::Draw() {
  erase();
  if (replays_.open()) {
    CursesCanvas canvas;
    replays_.Draw(canvas);
    refresh();
    return;
  }
  const auto now = Clock::now();
  TerminalScene scene;
  scene.ads = session_.ads().OnScreen();
  scene.widgets = ReachableWidgets(engine_, &session_.ads());
  MissionView view;
  // The view notes what happened since it was last asked: once a frame, here.
  const bool inMission = session_.mission().View(view);
  inMission_ = inMission;
  missionKeys_ = {view.crouched, view.breath.rfind("held", 0) == 0, {}};
  if (inMission) {
    scene.mission = &view;
    scene.mapScale = &mapScale_;
    scene.seconds = kFrameSeconds;
  } else {
    mapScale_.Reset();
    walk_.Reset();
  }
  // The focus follows panels as they are shown; it is worked out on what this frame shows.
  std::vector<FocusableWidget> focusables;
  const auto layout = LayOut(scene.widgets, COLS);
  for (const auto& w : layout)
    if (w.focusable) focusables.push_back({w.widget, session_.menus().InTopBar(*w.widget)});
  scene.focused = focus_.Update(focusables, session_.menus().TutorialPointsAt());
  scene.editing = name_.field();
  scene.edited = name_.text();
  if (inMission) {
    for (const auto& happening : view.happenings) Say(happening, 2.0);
    if (view.incomingFromDegrees) {
      const float relative = *view.incomingFromDegrees - view.playerYawDegrees;
      const float bearing = std::fmod(std::fmod(*view.incomingFromDegrees, 360.0f) + 360.0f, 360.0f);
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
  if (killCamera_.showing()) scene.notices.insert(scene.notices.begin(), killCamera_.Line(session_.bindings()));
  for (auto& text : notices_.Shown(now)) scene.notices.push_back(std::move(text));
  const PlayerAccess access = StoredAccess();
  if (access.captions)
    for (const std::string& caption : captions_.Shown(engine_.time().unscaledTime))
      scene.notices.push_back("Heard: " + caption);
  if (palette_ != static_cast<int>(access.colourBlind)) {
    palette_ = static_cast<int>(access.colourBlind);
    UseCursesPalette(access.colourBlind);
  }
  scene.help = Help(inMission);

  CursesCanvas canvas;
  drawn_ = DrawTerminal(canvas, scene);
  refresh();
  // A walking key's tap is one cell of the map just drawn.
  for (const auto& mark : view.marks)
    if (mark.kind == MapMark::Kind::Player)
      missionKeys_.stance = {mark.x, mark.z, view.playerYawDegrees, mapScale_.metresPerColumn()};
}

}  // namespace app
