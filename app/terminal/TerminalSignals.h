#pragma once
// The signals that end the program, caught so that a player's terminal is never left raw.
//
// Stop signals (Ctrl-C, hang-up, termination, quit, the user and timer signals, a broken pipe,
// power failure, the real-time signals) only set a flag: the play loop reads it, shuts the
// game down cleanly and ends with 128 + N. Crash signals (a fault, an abort, a CPU-time
// limit...) restore the screen at once and then end the program as they would have.
// A file-size limit (SIGXFSZ) is not among them: the host ignores it, so the write that
// crossed the limit fails and is reported as any failed write is.

namespace app {

// The first stop signal caught since CatchEndingSignals, 0 while none has come.
int StopSignal();

// Installs the handlers. `restoreScreen` runs inside the crash handler: it must only put the
// terminal back (endwin and the like).
void CatchEndingSignals(void (*restoreScreen)());

}  // namespace app
