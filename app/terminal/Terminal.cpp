/*
 * Plays one session in the terminal: it first asks whether the terminal can show the game, then
 * hands control to TerminalPlay and returns the exit code that gives.
 */
#include "terminal/Terminal.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "ExitCodes.h"
#include "terminal/TerminalFitness.h"
#include "terminal/TerminalPlay.h"

namespace app {

int RunTerminal(Session& session) {
  // An unfit terminal ends the run here, before a TerminalPlay exists, with the reason on standard
  // error.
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
