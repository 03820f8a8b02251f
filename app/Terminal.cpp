/*
 * Plays the game in a text terminal through ncurses. The loop in Run takes about sixty turns a
 * second: it reads the waiting keys, advances the engine by a frame unless a full-screen ad is up,
 * and draws. Draw leaves the widgets' places in layout_ and widgetTop_, and the next ReadKeys uses
 * them for focus and clicks, so input acts on what the player last saw. Presses and new values for
 * widgets are posted to the engine instead of being applied while keys are read. Stop signals only
 * set a flag for the loop.
 */
#include "Terminal.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <thread>

#include <ncurses.h>

#include "HeadlessRunner.h"
#include "Session.h"
#include "TerminalLayout.h"
#include "TextFormat.h"
#include "WidgetQuery.h"

namespace app {
namespace {

// The number of the signal that asked the game to stop, 0 while none has; Run turns it into the
// exit status.
volatile std::sig_atomic_t gStopSignal = 0;
// Set while curses holds the terminal, so that endwin is not called before initscr or again after
// the screen was given back.
volatile std::sig_atomic_t gCursesOn = 0;

void OnStopSignal(int signal) { gStopSignal = signal; }

// A crash must not leave the player's terminal in raw mode: restore it, then die as usual.
void OnFatalSignal(int signal) {
  if (gCursesOn) endwin();
  // The default action goes back first, so the raised signal ends the process instead of coming
  // here again.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Covers an exit() from deeper in the program, which does not run the destructor of the
// CursesScreen in Run.
void RestoreAtExit() {
  if (gCursesOn) {
    gCursesOn = 0;
    endwin();
  }
}

// Owns the curses screen: set up in the constructor, restored in the destructor.
class CursesScreen {
 public:
  CursesScreen() {
    // Must come before initscr: ncurses takes the character encoding from the locale, and UTF-8
    // text would be drawn wrongly without it.
    std::setlocale(LC_ALL, "");
    std::atexit(RestoreAtExit);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, OnStopSignal);
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(s, OnFatalSignal);
    initscr();
    gCursesOn = 1;
    raw();  // Ctrl-C arrives as a key too, so it quits cleanly even without the signal
    noecho();
    keypad(stdscr, TRUE);
    // Makes getch return ERR when no key waits, which ends the loop in ReadKeys; otherwise a frame
    // would stand still until a key came.
    nodelay(stdscr, TRUE);
    // Arrow keys also begin with the Esc byte. Waiting 25 ms for the rest is enough to tell them
    // apart without making a lone Esc feel slow.
    set_escdelay(25);
    curs_set(0);
    mousemask(BUTTON1_CLICKED | BUTTON1_PRESSED, nullptr);
    if (has_colors()) {
      start_color();
      // Allows -1 as a colour, so pairs 1 to 4 keep the terminal's own background.
      use_default_colors();
      init_pair(1, COLOR_RED, -1);
      init_pair(2, COLOR_YELLOW, -1);
      init_pair(3, COLOR_GREEN, -1);
      init_pair(4, COLOR_CYAN, -1);
      init_pair(5, COLOR_BLACK, COLOR_YELLOW);
    }
  }
  ~CursesScreen() {
    if (gCursesOn) {
      gCursesOn = 0;
      endwin();
    }
  }
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;
};

// Draws one line of text, cut to `maxColumns`. The text must already be free of control
// characters, and the caller works out how many columns are left from `column`.
void Put(int row, int column, const std::string& sanitised, int maxColumns, attr_t attributes = A_NORMAL) {
  if (row < 0 || row >= LINES || column >= COLS || maxColumns <= 0) return;
  // Cut to the columns left, by display width.
  std::string cut;
  int used = 0;
  for (size_t at = 0; at < sanitised.size();) {
    size_t length = 1;
    const unsigned char c = static_cast<unsigned char>(sanitised[at]);
    // The first byte of a UTF-8 character tells its length: 0xE2 starts one of three bytes.
    // Cutting between whole characters keeps broken bytes off the screen.
    if (c >= 0xF0) length = 4;
    else if (c >= 0xE0) length = 3;
    else if (c >= 0xC0) length = 2;
    const std::string glyph = sanitised.substr(at, length);
    const int w = DisplayWidth(glyph);
    // A character two columns wide is left out when one column remains, not cut in half.
    if (used + w > maxColumns) break;
    cut += glyph;
    used += w;
    at += length;
  }
  attron(attributes);
  mvaddstr(row, column, cut.c_str());
  attroff(attributes);
}

class TerminalPlay {
 public:
  explicit TerminalPlay(Session& session) : session_(session), engine_(session.engine()) {}

  int Run() {
    // Declared first, so the terminal is restored however Run is left, by return or by exception.
    CursesScreen screen;
    // Set before Start, so the start-up lines are caught too. They are cleaned here, once, because
    // Draw puts them on the screen as they are.
    session_.onLogLine = [this](std::string_view line) {
      lastLog_.push_back(SanitizeForTerminal(line));
      if (lastLog_.size() > 3) lastLog_.pop_front();
    };
    session_.Start();
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    const auto frame = std::chrono::microseconds(16667);
    while (!quit_) {
      if (gStopSignal) break;
      ReadKeys();
      if (quit_) break;
      // The game stands still under a full-screen ad, but keys are read and the screen is drawn,
      // so the ad can still be answered.
      if (!FullScreenAdShown(&session_.ads())) engine_.Frame(kFrameSeconds);
      // A failed output ends the loop here as well, since Session asks the device to quit when a
      // write fails.
      if (engine_.device().quitRequested) break;
      Draw();
      next += frame;
      const auto now = Clock::now();
      // After 5 ms of work this sleeps for about 11.7 ms. After 30 ms the schedule starts again
      // from now; keeping the old one would run the next frames without a pause.
      if (next > now) std::this_thread::sleep_until(next);
      else next = now;  // a slow frame: do not try to catch up
    }
    // The callback holds `this`, and the session outlives this object.
    session_.onLogLine = nullptr;
    // Stopped by a signal: say so to the shell the usual way, after a clean shutdown.
    return gStopSignal ? 128 + gStopSignal : 0;
  }

 private:
  std::vector<LaidOutWidget> Focusables() const {
    std::vector<LaidOutWidget> out;
    for (const auto& w : layout_)
      if (w.focusable) out.push_back(w);
    return out;
  }

  // The widget that has the focus, or the first focusable one when the remembered widget is no
  // longer in the layout; null when nothing can take focus. The layout's plain pointers come from
  // the last Draw, and no engine frame runs between that and the next ReadKeys.
  engine::Component* Focused() const {
    const auto focusables = Focusables();
    for (const auto& w : focusables)
      if (w.widget == focused_.get()) return w.widget;
    return focusables.empty() ? nullptr : focusables.front().widget;
  }

  void MoveFocus(int by) {
    const auto focusables = Focusables();
    if (focusables.empty()) return;
    int at = 0;
    for (size_t i = 0; i < focusables.size(); ++i)
      if (focusables[i].widget == Focused()) at = static_cast<int>(i);
    const int count = static_cast<int>(focusables.size());
    // The second remainder makes a step back from the first widget wrap: with 4 widgets, 0 - 1
    // gives -1, then 3.
    at = ((at + by) % count + count) % count;
    focused_ = focusables[static_cast<size_t>(at)].widget;
  }

  void Activate(engine::Component* widget) {
    if (!widget) return;
    // The posted work runs later, when the widget may be gone, so it holds a reference it can test
    // and not the plain pointer.
    engine::Ref<engine::Component> target = widget;
    if (auto* input = dynamic_cast<engine::InputField*>(widget)) {
      editing_ = input;
      // Typing changes this copy only. Enter hands it to the field, and Esc drops it with the
      // field's text untouched.
      edited_ = input->text;
      return;
    }
    engine_.Post([target] {
      if (!target) return;
      if (auto* button = dynamic_cast<engine::Button*>(target.get())) button->Press();
      else if (auto* toggle = dynamic_cast<engine::Toggle*>(target.get())) toggle->UserSet(!toggle->isOn());
    });
  }

  void Nudge(engine::Slider& slider, int direction) {
    // A slider from 0 to 1 moves by 0.05 a press, one of whole numbers by 1.
    const float step = slider.wholeNumbers ? 1.0f : (slider.maxValue - slider.minValue) / 20.0f;
    engine::Ref<engine::Slider> target = &slider;
    const float value = slider.value() + step * static_cast<float>(direction);
    engine_.Post([target, value] {
      if (target) target->UserSet(value);
    });
  }

  void Back() {
    // Esc has no action of its own: it presses a button with one of these labels, and does nothing
    // when none is found.
    if (auto* button = FindButton(engine_, &session_.ads(), {"Back", "Close", "OK", "Resume"}, true)) Activate(button);
  }

  void EditKey(int key) {
    if (!editing_) {
      editing_.reset();
      return;
    }
    if (key == 27) {
      editing_.reset();
    } else if (key == '\n' || key == KEY_ENTER || key == '\r') {
      engine::Ref<engine::InputField> target = editing_;
      // The text is copied into the posted work, so a new edit begun before it runs cannot change
      // it.
      engine_.Post([target, text = edited_] {
        if (target) target->UserType(text);
      });
      editing_.reset();
    } else if (key == KEY_BACKSPACE || key == 127 || key == 8) {
      // Drop one whole UTF-8 character.
      while (!edited_.empty() && (static_cast<unsigned char>(edited_.back()) & 0xC0) == 0x80) edited_.pop_back();
      // The loop above took the continuation bytes and this takes the first byte, so "é" (C3 A9)
      // goes with one press.
      if (!edited_.empty()) edited_.pop_back();
    } else if (key >= 0x20 && key < 0x100 && key != 0x7f && edited_.size() < 64) {
      // A character outside ASCII comes from getch one byte at a time and is put together here;
      // the limit of 64 therefore counts bytes. Special keys have codes above 0xFF and do not get
      // this far.
      edited_ += static_cast<char>(key);
    }
  }

  // Handles every key that waits, so fast typing does not lag behind the frames. The order of the
  // tests decides who gets a key: quitting, the field being edited, a full-screen ad, the mouse,
  // the mission, then the widgets. Each stage that takes a key goes on to the next one, so one
  // press does not act twice.
  void ReadKeys() {
    for (int key = getch(); key != ERR; key = getch()) {
      if (key == KEY_F(10) || key == 3 /* Ctrl-C */) {
        quit_ = true;
        return;
      }
      // Nothing to do: Draw reads LINES and COLS again at each frame.
      if (key == KEY_RESIZE) continue;
      if (editing_) {
        EditKey(key);
        continue;
      }
      if (FullScreenAdShown(&session_.ads())) {
        if (key == 'w' || key == 'W') session_.ads().Answer(AdAnswer::Watch);
        else if (key == 's' || key == 'S') session_.ads().Answer(AdAnswer::Skip);
        else if (key == 'c' || key == 'C' || key == 27) session_.ads().Answer(AdAnswer::Close);
        // Keys the ad does not know are dropped too, so nothing under it reacts.
        continue;
      }
      if (key == KEY_MOUSE) {
        MEVENT event;
        if (getmouse(&event) == OK) Click(event.y, event.x);
        continue;
      }
      MissionView view;
      const bool inMission = session_.mission().View(view);
      engine::Component* focused = Focused();
      auto* slider = dynamic_cast<engine::Slider*>(focused);
      // A mission takes the letters, Left, Right and space before the widgets see them. Tab, Up,
      // Down, Enter and Esc fall through to the switch below, which keeps the buttons within reach
      // while playing.
      if (inMission) {
        if (key == 'w' || key == 'W') { session_.mission().Walk(0.5f, 0); continue; }
        if (key == 's' || key == 'S') { session_.mission().Walk(-0.5f, 0); continue; }
        if (key == 'a' || key == 'A') { session_.mission().Walk(0, -0.5f); continue; }
        if (key == 'd' || key == 'D') { session_.mission().Walk(0, 0.5f); continue; }
        // A degree a press: at 40 m that is 0.7 m, about a body's width.
        if (key == KEY_LEFT) { session_.mission().Turn(-1); continue; }
        if (key == KEY_RIGHT) { session_.mission().Turn(1); continue; }
        if (key == KEY_SLEFT) { session_.mission().Turn(-10); continue; }
        if (key == KEY_SRIGHT) { session_.mission().Turn(10); continue; }
        if (key == 'r' || key == 'R') { session_.mission().Pitch(1); continue; }
        if (key == 'f' || key == 'F') { session_.mission().Pitch(-1); continue; }
        if (key == ' ') {
          const std::string shot = session_.mission().Shoot();
          // An empty answer puts up no new feedback and leaves the last one to run out.
          if (!shot.empty()) {
            shotText_ = shot;
            shotShownUntil_ = std::chrono::steady_clock::now() + std::chrono::seconds(1);
          }
          continue;
        }
      }
      switch (key) {
        case '\t': case KEY_DOWN: MoveFocus(1); break;
        case KEY_BTAB: case KEY_UP: MoveFocus(-1); break;
        case KEY_RIGHT: if (slider) Nudge(*slider, 1); else MoveFocus(1); break;
        case KEY_LEFT: if (slider) Nudge(*slider, -1); else MoveFocus(-1); break;
        case '\n': case '\r': case KEY_ENTER: Activate(focused); break;
        case 27: Back(); break;
        default: break;
      }
    }
  }

  void Click(int row, int column) {
    for (const auto& w : layout_) {
      // The layout counts rows from 0, while the widgets are drawn below the map; without this
      // offset clicks in a mission would land on the wrong row.
      const int top = widgetTop_ + w.row;
      // The right edge is not part of the widget: at column 10 with width 5 it takes columns 10 to
      // 14.
      if (w.focusable && row == top && column >= w.column && column < w.column + w.width) {
        focused_ = w.widget;
        Activate(w.widget);
        return;
      }
    }
  }

  void DrawAd(const ShownAd& ad) {
    // On a screen of 80 by 24 the box is 50 by 9, with its corner at column 15, row 7.
    const int height = std::min(LINES - 2, 9);
    const int width = std::min(COLS - 4, 50);
    const int top = (LINES - height) / 2;
    const int left = (COLS - width) / 2;
    for (int r = 0; r < height; ++r) Put(top + r, left, std::string(static_cast<size_t>(width), ' '), width,
                                         COLOR_PAIR(5));
    Put(top + 1, left + 2, "ADVERTISEMENT", width - 4, COLOR_PAIR(5) | A_BOLD);
    Put(top + 3, left + 2, ad.network + " " + ad.format, width - 4, COLOR_PAIR(5));
    // These letters must match the ones ReadKeys tests while an ad is up.
    Put(top + 5, left + 2, "[w] watch   [s] skip   [c] close", width - 4, COLOR_PAIR(5));
  }

  // Draws the map, the status line, the messages and the key help, and returns the first free row,
  // where Draw starts the widgets.
  int DrawMission(const MissionView& view) {
    const int mapHeight = std::max(5, LINES / 2);
    const int mapWidth = COLS;
    // The map is centred on the player's mark; without one it is centred on the origin.
    float px = 0, pz = 0;
    for (const auto& m : view.marks)
      if (m.kind == MapMark::Kind::Player) px = m.x, pz = m.z;
    // A column is `scale` metres across and a row twice that ahead (cells are about twice as
    // tall). The scale grows in whole metres until every mark fits: enemies 40 m out must be
    // on the map, or the player cannot aim at them.
    int scale = 1;
    for (const auto& m : view.marks) {
      const float across = std::fabs(m.x - px) / static_cast<float>(std::max(1, mapWidth / 2 - 1));
      // On 80 by 24 the map has 12 rows, 5 of them usable ahead. An enemy 40 m ahead needs 40 / (2
      // * 5) = 4 m a column, and then stands 5 rows above the player.
      const float ahead = std::fabs(m.z - pz) / (2.0f * static_cast<float>(std::max(1, mapHeight / 2 - 1)));
      scale = std::max(scale, static_cast<int>(std::ceil(std::max(across, ahead))));
    }
    // Marks too far off for this limit fall outside the map, and `cell` makes the loop below skip
    // them.
    scale = std::min(scale, 1000);
    const auto cell = [&](float x, float z, int& row, int& column) {
      column = mapWidth / 2 + static_cast<int>(std::lround((x - px) / static_cast<float>(scale)));
      // Rows count downwards, so subtracting puts +z at the top of the map.
      row = mapHeight / 2 - static_cast<int>(std::lround((z - pz) / (2.0f * static_cast<float>(scale))));
      return row >= 0 && row < mapHeight && column >= 0 && column < mapWidth;
    };
    for (int r = 0; r < mapHeight; ++r) Put(r, 0, std::string(static_cast<size_t>(mapWidth), '.'), mapWidth, A_DIM);
    // The line of fire, so a shot can be lined up with a mark.
    const float yaw = view.playerYawDegrees * 3.14159265f / 180.0f;
    // Starts a column's length away from the player. A step is half a column across or a quarter
    // of a row ahead, so the line has no gaps; it normally ends at the map's edge, by the break.
    for (float along = static_cast<float>(scale); along < 400.0f * static_cast<float>(scale);
         along += static_cast<float>(scale) * 0.5f) {
      int row = 0, column = 0;
      if (!cell(px + std::sin(yaw) * along, pz + std::cos(yaw) * along, row, column)) break;
      Put(row, column, "+", 1, COLOR_PAIR(4));
    }
    // Drawn after the line of fire, so a mark on the line stays visible. Where two marks share a
    // cell, the later one shows.
    for (const auto& m : view.marks) {
      int row = 0, column = 0;
      if (!cell(m.x, m.z, row, column)) continue;
      std::string glyph = "?";
      attr_t attributes = A_BOLD;
      switch (m.kind) {
        case MapMark::Kind::Player: {
          // Brought into 0 to 360 before the quarters are compared: -90 becomes 270 and gives "<".
          const float yaw = std::fmod(std::fmod(view.playerYawDegrees, 360.0f) + 360.0f, 360.0f);
          glyph = yaw < 45 || yaw >= 315 ? "^" : yaw < 135 ? ">" : yaw < 225 ? "v" : "<";
          attributes |= COLOR_PAIR(4);
          break;
        }
        case MapMark::Kind::Enemy: glyph = "E"; attributes |= COLOR_PAIR(1); break;
        case MapMark::Kind::Barrel: glyph = "B"; attributes |= COLOR_PAIR(2); break;
        case MapMark::Kind::Mine: glyph = "*"; attributes |= COLOR_PAIR(2); break;
        case MapMark::Kind::Key: glyph = "k"; attributes |= COLOR_PAIR(3); break;
        case MapMark::Kind::Hostage: glyph = "H"; attributes |= COLOR_PAIR(3); break;
      }
      Put(row, column, glyph, 1, attributes);
    }
    const std::string clock = view.clock.empty() ? "--:--" : SanitizeForTerminal(view.clock);
    const std::string aim = std::to_string(static_cast<int>(std::lround(view.aimPitchDegrees)));
    const std::string hud = "Health " + ShortestNumber(std::round(view.health)) + "   Weapon " +
                            SanitizeForTerminal(view.weapon) + "   Clock " + clock + "   Aim " + aim +
                            " deg   Map: 1 column = " + std::to_string(scale) + " m";
    Put(mapHeight, 0, hud, COLS, A_BOLD);
    int row = mapHeight + 1;
    for (const auto& message : view.messages) Put(row++, 0, SanitizeForTerminal(message), COLS, COLOR_PAIR(2));
    // A second of feedback on the last shot: the map alone cannot say whether it struck.
    if (std::chrono::steady_clock::now() < shotShownUntil_) Put(row++, 0, "Shot: " + shotText_, COLS, A_BOLD);
    Put(row++, 0, "w a s d walk   <- -> aim (Shift: faster)   r f aim up/down   space shoot   Tab/Enter buttons",
        COLS, A_DIM);
    return row;
  }

  void Draw() {
    // Clears only the copy curses keeps in memory. The refresh at the end sends what differs from
    // the last frame, so the screen does not flicker.
    erase();
    const auto ads = session_.ads().OnScreen();
    MissionView view;
    int top = 0;
    if (session_.mission().View(view)) top = DrawMission(view);
    widgetTop_ = top;
    // Must come before Focused, which looks through layout_, and before the next ReadKeys, which
    // clicks and moves by it.
    layout_ = LayOut(ReachableWidgets(engine_, &session_.ads()), COLS);
    engine::Component* focused = Focused();
    for (const auto& w : layout_) {
      const bool isFocused = w.widget == focused;
      const bool isEditing = editing_ && w.widget == editing_.get();
      // The field being edited shows the working copy, with "_" as the cursor, because its own
      // text changes only after Enter.
      std::string drawn = isEditing ? SanitizeForTerminal(editing_->label) + ": [" + SanitizeForTerminal(edited_) + "_]"
                                    : w.drawn;
      attr_t attributes = isFocused ? A_REVERSE : A_NORMAL;
      if (dynamic_cast<engine::Image*>(w.widget)) attributes |= COLOR_PAIR(3);
      if (!w.focusable && dynamic_cast<engine::Button*>(w.widget)) attributes |= A_DIM;
      // Long texts wrap over the lines the layout gave them.
      if (dynamic_cast<engine::Text*>(w.widget)) {
        int row = top + w.row;
        std::string rest = drawn;
        // Stops above the last row, which belongs to the help line.
        while (!rest.empty() && row < LINES - 1) {
          size_t take = 0;
          int used = 0;
          while (take < rest.size()) {
            size_t length = 1;
            const unsigned char c = static_cast<unsigned char>(rest[take]);
            if (c >= 0xF0) length = 4;
            else if (c >= 0xE0) length = 3;
            else if (c >= 0xC0) length = 2;
            const int cw = DisplayWidth(rest.substr(take, length));
            if (used + cw > COLS) break;
            used += cw;
            take += length;
          }
          // A character wider than the whole screen would never fit, and the loop would not end
          // without this.
          if (take == 0) break;
          Put(row++, 0, rest.substr(0, take), COLS, attributes);
          rest.erase(0, take);
        }
      } else {
        Put(top + w.row, w.column, drawn, COLS - w.column, attributes);
      }
    }
    for (const auto& ad : ads)
      if (!ad.fullScreen) Put(LINES - 2, 0, "[ad: " + ad.network + " " + ad.format + "]", COLS, A_DIM);
    std::string help = "arrows/Tab move  Enter press  Esc back  F10 quit";
    if (!lastLog_.empty()) help += "   | " + lastLog_.back();
    Put(LINES - 1, 0, help, COLS, A_DIM);
    // Drawn last, so the ad's box covers the map, the widgets and the help line wherever they
    // meet.
    for (const auto& ad : ads)
      if (ad.fullScreen) DrawAd(ad);
    refresh();
  }

  Session& session_;
  engine::Engine& engine_;
  bool quit_ = false;
  std::vector<LaidOutWidget> layout_;
  // The screen row where layout_ begins: 0 outside a mission, below the map's text within one.
  int widgetTop_ = 0;
  // Kept as a reference, not an index, so the focus stays on its widget when the layout changes
  // around it.
  engine::Ref<engine::Component> focused_;
  engine::Ref<engine::InputField> editing_;
  std::string edited_;
  std::deque<std::string> lastLog_;
  std::string shotText_;
  // Starts at the clock's epoch, which has passed, so no shot is shown before the first one.
  std::chrono::steady_clock::time_point shotShownUntil_{};
};

}  // namespace

// Returns 0 after a normal quit, or 128 plus the signal's number, such as 143 for SIGTERM (15).
int RunTerminal(Session& session) {
  TerminalPlay play(session);
  return play.Run();
}

}  // namespace app
