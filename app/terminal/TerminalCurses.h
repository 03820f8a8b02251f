#pragma once
// The curses screen the terminal hosts draw on (play and replay alike): set up when made,
// and the player's terminal given back on every way out, signals and exit included.

#include "terminal/TerminalCanvas.h"

namespace app {

// Owns the curses screen: set up in the constructor, restored in the destructor.
class CursesScreen {
 public:
  CursesScreen();
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;
};

// The inks' colours: the usual ones, or for a colour-blind player none that only red and green
// tell apart (friends blue, the player white; enemies red, explosives yellow). Every mark has
// its own letter as well.
void UseCursesPalette(bool colourBlind);

// A canvas writing onto the curses screen, each ink its colour and weight.
class CursesCanvas final : public TerminalCanvas {
 public:
  int Rows() const override;
  int Columns() const override;

 protected:
  void Write(int row, int column, const std::string& text, Ink ink) override;
};

}  // namespace app
