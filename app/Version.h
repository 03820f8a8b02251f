#pragma once
// Which build of the game this is, as a player quotes it in a report.

#include <string>

namespace app {

// "1.2.0": the project's version.
const char* GameVersion();
// The commit the program was built from ("unknown" outside a checkout; "-modified" when the
// checkout had changes).
const char* GameCommit();
// "longshot 1.2.0 (commit 0123456789ab)".
std::string VersionLine();

}  // namespace app
