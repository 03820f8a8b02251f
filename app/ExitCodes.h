#pragma once
// How the `longshot` program ends: 0 done, 1 a script check failed, 2 a bad command line or
// script line, 3 the profile cannot be opened, 4 the authored content cannot be used, 5 an
// output cannot be written, 6 terminal play's keyboard input ended, 8 and 9 a replay that
// cannot be played or played otherwise, 70 an unexpected error (the message names the
// version), 128 + N when the terminal play was stopped by signal N, and 141 (128 + SIGPIPE,
// quietly) when the reader of standard output went away.

namespace app {

constexpr int kExitScriptCheck = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitProfile = 3;
constexpr int kExitContent = 4;
constexpr int kExitOutput = 5;          // --log, --analytics or standard output cannot be written
constexpr int kExitInputEnded = 6;      // terminal play's standard input ended: no key can come
constexpr int kExitReaderGone = 141;    // standard output's reader closed the pipe, as SIGPIPE would end it
constexpr int kExitReplayMismatch = 8;  // a replay of another format, game version or content
constexpr int kExitReplayDiverged = 9;  // a replay that played to another result than it recorded
constexpr int kExitUnexpected = 70;     // a fault of the game's own, reported with the version

}  // namespace app
