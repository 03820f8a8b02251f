#pragma once
// Terminal play (ncursesw): the active panels as lines of widgets, a top-down view of the
// mission around the player, and ads as a full-screen overlay. The terminal is restored on
// every way out, signals included.
//
// Keys: arrows or Tab move between controls, Enter presses, Esc goes back, a mouse click
// presses what it hits. In a mission: w a s d walk, left and right arrows aim, space shoots,
// Tab and Enter reach the buttons. On an ad: w watch, s skip, c close. F10 or Ctrl-C quits.

namespace app {

class Session;

int RunTerminal(Session& session);

}  // namespace app
