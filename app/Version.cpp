/*
 * Exposes the LONGSHOT_VERSION and LONGSHOT_COMMIT macros as functions and joins them into one
 * line.
 */
#include "Version.h"

#include "LongshotVersion.h"

namespace app {

const char* GameVersion() { return LONGSHOT_VERSION; }

const char* GameCommit() { return LONGSHOT_COMMIT; }

std::string VersionLine() { return std::string("longshot ") + GameVersion() + " (commit " + GameCommit() + ")"; }

}  // namespace app
