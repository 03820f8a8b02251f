/*
 * Looks up the terminal named by TERM in terminfo and words the reason when it is unknown or
 * cannot move its cursor.
 */
#include "terminal/TerminalFitness.h"

#include <cstdio>
#include <cstdlib>

#include <ncurses.h>
#include <term.h>

#include "TextFormat.h"

namespace app {

std::string TerminalUnfit() {
  const char* name = std::getenv("TERM");
  const std::string term = "this terminal (TERM=" + SanitizeForTerminal(name && *name ? name : "unset") + ")";
  int error = 0;
  if (setupterm(nullptr, fileno(stdout), &error) != OK) return term + " is not one the game knows how to draw in";
  const char* move = tigetstr("cup");
  // tigetstr returns null for an absent capability and -1 for a name that is not a string
  // capability.
  const bool moves = move && move != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!moves) return term + " cannot move its cursor";
  return {};
}

}  // namespace app
