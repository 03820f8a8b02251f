#pragma once
// The terminal's keys for the mission actions, named as a player reads them: what a key types
// ("b", "1"; a letter in either case is one key, as with Caps Lock on), or its name ("Space",
// "Page Up", "Shift-Left", "F9"). Esc (pause, the way out), Enter, Tab and Shift-Tab (the
// controls), F8 (replays) and F10 (quit) stay the terminal's own.

#include <string>
#include <string_view>

#include "profile/PlayerBindings.h"
#include "terminal/TerminalKeys.h"

namespace app {

bindings::HostKeys TerminalKeys();

// The name a binding holds for the key, or empty for one no binding can hold (a mouse event,
// a typed character beyond ASCII, a key curses has no name for).
std::string TerminalKeyName(const Key& key);
bool IsTerminalKeyName(std::string_view name);
// As the help bar shows a bound key: the arrows as arrows.
std::string ShortKeyName(const std::string& name);

}  // namespace app
