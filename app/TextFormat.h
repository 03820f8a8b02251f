#pragma once
// How the host writes numbers and strings that came from the game, the profile or content.

#include <string>
#include <string_view>

namespace app {

// The shortest text that reads back as exactly the same number: 1, 0, 1e-07, 0.47.
std::string ShortestNumber(float value);
std::string ShortestNumber(double value);

// For headless output: control characters (and bytes that are not UTF-8) become \n, \t, \r
// or \xHH, and a backslash becomes \\, so one widget is always one line.
std::string EscapeControls(std::string_view text);

// For the terminal: control characters and broken UTF-8 become '?', so nothing drawn can
// move the cursor or change the terminal's state.
std::string SanitizeForTerminal(std::string_view text);

}  // namespace app
