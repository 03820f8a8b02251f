#pragma once
// Terminal play (ncursesw): the active panels as lines of widgets, a top-down view of the
// mission around the player, and ads as a full-screen overlay. The terminal is restored on
// every way out, signals included.
//
// Keys (the README lists them all): arrows or Tab move between controls, Enter presses, Esc
// goes back, a mouse click presses what it hits, letters typed on a focused name field go
// into it. In a mission: w a s d walk, the arrows aim, t g and Page Up/Down aim up and down,
// z x zoom, space fires, r reloads, q 1 2 switch weapon, c crouches, p pauses. On an ad: w
// watch, s skip, c close. F8 lists the replays (in the menus; Enter watches one), F9 keeps the
// last mission's replay. F10 or Ctrl-C quits.

namespace app {

class Session;

int RunTerminal(Session& session);

}  // namespace app
