#pragma once
// A script's lines as they arrive, one at a time, never holding more of a line than the
// parser accepts: a runaway line costs its limit in memory, not its length.

#include <istream>
#include <string>

namespace app {

// The next line of `in` into `line`, without its line break; false at the end. A line longer
// than kLongestScriptLine comes back cut one byte past the limit (so the parser refuses it by
// its number) as soon as it passes it; the rest of it is skipped unkept by the next call.
bool NextScriptLine(std::istream& in, std::string& line);

}  // namespace app
