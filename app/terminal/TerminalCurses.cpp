/*
 * Sets up the ncurses screen, gives it back, and draws inked text on it. The destructor, the exit
 * handler and the signal handler each test gCursesOn before calling endwin, so none of them acts
 * before the screen is up.
 */
#include "terminal/TerminalCurses.h"

#include <clocale>
#include <csignal>
#include <cstdlib>

#include <ncurses.h>

#include "terminal/TerminalLayout.h"
#include "terminal/TerminalSignals.h"

namespace app {
namespace {

volatile std::sig_atomic_t gCursesOn = 0;

// A crash must not leave the player's terminal in raw mode.
void RestoreFromSignal() {
  if (gCursesOn) endwin();
}

void RestoreAtExit() {
  if (gCursesOn) {
    // Cleared before endwin, so whichever of this handler and the destructor comes second does
    // nothing.
    gCursesOn = 0;
    endwin();
  }
}

attr_t Attributes(Ink ink) {
  switch (ink) {
    case Ink::Plain: return A_NORMAL;
    case Ink::Dim: return A_DIM;
    case Ink::Bold: return A_BOLD;
    case Ink::Focus: return A_REVERSE;
    case Ink::Enemy: return A_BOLD | COLOR_PAIR(1);
    case Ink::Explosive: return A_BOLD | COLOR_PAIR(2);
    case Ink::Friendly: return A_BOLD | COLOR_PAIR(3);
    case Ink::Player: return A_BOLD | COLOR_PAIR(4);
    case Ink::Fire: return COLOR_PAIR(4);
    case Ink::Impact: return A_BOLD | COLOR_PAIR(6);
    case Ink::Box: return COLOR_PAIR(2);
    case Ink::Ad: return COLOR_PAIR(5);
    case Ink::Fill: return COLOR_PAIR(3);
  }
  return A_NORMAL;
}

}  // namespace

CursesScreen::CursesScreen() {
  // ncurses takes its character set from the locale, so this has to come before initscr.
  std::setlocale(LC_ALL, "");
  std::atexit(RestoreAtExit);
  CatchEndingSignals(RestoreFromSignal);
  initscr();
  gCursesOn = 1;
  raw();  // Ctrl-C arrives as a key too, so it quits cleanly even without the signal
  noecho();
  keypad(stdscr, TRUE);
  // Reading a key returns at once with ERR when none is waiting, instead of blocking.
  nodelay(stdscr, TRUE);
  // Milliseconds ncurses waits after Esc for the rest of a key sequence; a long wait would delay a
  // plain Esc.
  set_escdelay(25);
  curs_set(0);
  mousemask(BUTTON1_CLICKED | BUTTON1_PRESSED, nullptr);
  if (has_colors()) {
    start_color();
    use_default_colors();
    UseCursesPalette(false);
  }
}

void UseCursesPalette(bool colourBlind) {
  if (!has_colors()) return;
  // The pair numbers are those Attributes uses. The background -1 is the terminal's own, which
  // needs use_default_colors first.
  init_pair(1, COLOR_RED, -1);
  init_pair(2, COLOR_YELLOW, -1);
  init_pair(3, colourBlind ? COLOR_BLUE : COLOR_GREEN, -1);
  init_pair(4, colourBlind ? COLOR_WHITE : COLOR_CYAN, -1);
  init_pair(5, COLOR_BLACK, COLOR_YELLOW);
  init_pair(6, COLOR_MAGENTA, -1);
}

CursesScreen::~CursesScreen() {
  if (gCursesOn) {
    gCursesOn = 0;
    endwin();
  }
}

int CursesCanvas::Rows() const { return LINES; }

int CursesCanvas::Columns() const { return COLS; }

void CursesCanvas::Write(int row, int column, const std::string& text, Ink ink) {
  const attr_t attributes = Attributes(ink);
  attron(attributes);
  mvaddstr(row, column, InTerminalCharset(text).c_str());
  attroff(attributes);
}

}  // namespace app
