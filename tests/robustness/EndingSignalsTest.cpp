// Terminal play catches every signal whose default would end the program, so none can leave
// the player's terminal raw; the file-size signal is ignored so that the write it would have
// interrupted fails and is reported.

#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "ExitCodes.h"
#include "terminal/TerminalSignals.h"

namespace robustness {
namespace {

// The signals whose default action is to go on, stop or continue; every other one ends the
// program (SIGKILL and SIGSTOP cannot be caught at all).
bool EndsTheProgramByDefault(int signal) {
  switch (signal) {
    case SIGCHLD:
    case SIGURG:
    case SIGWINCH:
    case SIGCONT:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGKILL:
    case SIGSTOP: return false;
    default: return true;
  }
}

void Restore() {}

TEST(EndingSignals, EverySignalThatWouldEndTerminalPlayIsCaught) {
  EXPECT_EXIT(
      {
        app::CatchEndingSignals(Restore);
        std::string uncaught;
        for (int s = 1; s <= SIGRTMAX; ++s) {
          if (!EndsTheProgramByDefault(s) || s == SIGXFSZ) continue;
          if (s > SIGSYS && s < SIGRTMIN) continue;  // numbers the C library keeps for itself
          struct sigaction now {};
          sigaction(s, nullptr, &now);
          if (now.sa_handler == SIG_DFL) uncaught += std::string(" ") + std::to_string(s);
        }
        if (!uncaught.empty()) {
          std::fprintf(stderr, "left to their default:%s\n", uncaught.c_str());
          std::exit(1);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(EndingSignals, AStopSignalIsRecordedForTheLoopToEndCleanly) {
  EXPECT_EXIT(
      {
        app::CatchEndingSignals(Restore);
        raise(SIGUSR1);
        raise(SIGALRM);  // a second one does not replace the first
        std::exit(app::StopSignal() == SIGUSR1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace robustness
