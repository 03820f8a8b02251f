#pragma once
// The headless script protocol, read one line at a time. Parsing is a pure function of the
// text: it never touches the game, so it can be tested and fuzzed on its own.
//
// A line holds one command; `#` outside quotes starts a comment; arguments with spaces go in
// double quotes, inside which \" and \\ stand for a quote and a backslash.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/ScriptCommand.h"

namespace app {

struct ParsedLine {
  std::optional<ScriptCommand> command;  // empty for a blank or comment-only line, or on error
  std::string error;                     // "line N: …" when the line is not a command
};

// The longest script line, in bytes: a longer one is refused by its number.
constexpr std::size_t kLongestScriptLine = 64 * 1024;

// Reads one line (without its line break; a trailing carriage return is ignored, and so is a
// byte order mark at the start of line 1).
ParsedLine ParseScriptLine(std::string_view line, int lineNumber);

struct ParsedScript {
  std::vector<ScriptCommand> commands;  // every command before the first bad line
  std::string error;                    // the first bad line's "line N: …", empty when none
};

// Reads a whole script; stops at the first line that is not a command.
ParsedScript ParseScript(std::string_view text);

// Longest wait a script may ask for, in seconds (a guard against runaway numbers).
constexpr double kLongestWaitSeconds = 1'000'000.0;
constexpr long long kMostFrames = 60'000'000;

}  // namespace app
