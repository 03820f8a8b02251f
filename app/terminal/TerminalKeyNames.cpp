/*
 * Turns curses keys into the names bindings hold, checks such names, and lists the terminal's
 * default keys. TerminalKeyName and IsTerminalKeyName share kFunctionKeys but spell out the other
 * names separately, so a name added to one needs adding to the other: a name only the check knows
 * could be bound and never match a key.
 */
#include "terminal/TerminalKeyNames.h"

#include <array>
#include <utility>

#include <ncurses.h>

namespace app {
namespace {

using bindings::Action;

// The curses keys a binding may name, and the keys typed as control characters.
const std::array<std::pair<int, std::string_view>, 14> kFunctionKeys{{
    {KEY_LEFT, "Left"},
    {KEY_RIGHT, "Right"},
    {KEY_UP, "Up"},
    {KEY_DOWN, "Down"},
    {KEY_SLEFT, "Shift-Left"},
    {KEY_SRIGHT, "Shift-Right"},
    {KEY_PPAGE, "Page Up"},
    {KEY_NPAGE, "Page Down"},
    {KEY_HOME, "Home"},
    {KEY_END, "End"},
    {KEY_IC, "Insert"},
    {KEY_DC, "Delete"},
    {KEY_BACKSPACE, "Backspace"},
    {KEY_BTAB, "Shift-Tab"},
}};

}  // namespace

std::string TerminalKeyName(const Key& key) {
  if (key.function) {
    for (const auto& [code, name] : kFunctionKeys)
      if (key.code == static_cast<wint_t>(code)) return std::string(name);
    for (int f = 1; f <= 12; ++f)
      if (key.code == static_cast<wint_t>(KEY_F(f))) return "F" + std::to_string(f);
    // Some terminals report the keypad's Enter as a function key; it shares its name with the
    // typed one below.
    if (key.code == static_cast<wint_t>(KEY_ENTER)) return "Enter";
    return {};
  }
  if (key.IsEnter()) return "Enter";
  if (key.Is(' ')) return "Space";
  if (key.Is('\t')) return "Tab";
  if (key.IsEscape()) return "Esc";
  // Terminals differ in whether Backspace sends 127 or 8, so both get the name KEY_BACKSPACE has.
  if (key.Is(127) || key.Is(8)) return "Backspace";
  // Printable ASCII without the space, which was named above; what is left over gets the empty
  // name.
  if (key.code > 0x20 && key.code < 0x7f) {
    char typed = static_cast<char>(key.code);
    // Capitals fold to lower case, so W typed with Caps Lock on still gives "w".
    if (typed >= 'A' && typed <= 'Z') typed = static_cast<char>(typed - 'A' + 'a');
    return std::string(1, typed);
  }
  return {};
}

bool IsTerminalKeyName(std::string_view name) {
  // A capital is refused because TerminalKeyName gives out letters in lower case only, so a
  // binding to "W" would never match.
  if (name.size() == 1) return name[0] > 0x20 && name[0] < 0x7f && !(name[0] >= 'A' && name[0] <= 'Z');
  for (const auto& [code, known] : kFunctionKeys)
    if (name == known) return true;
  for (int f = 1; f <= 12; ++f)
    if (name == "F" + std::to_string(f)) return true;
  return name == "Space" || name == "Tab" || name == "Esc" || name == "Enter";
}

std::string ShortKeyName(const std::string& name) {
  if (name == "Left") return "<-";
  if (name == "Right") return "->";
  return name;
}

bindings::HostKeys TerminalKeys() {
  bindings::HostKeys keys;
  keys.host = "Terminal";
  // Each name must be spelled as TerminalKeyName returns it, or the key does not reach its action.
  keys.defaults = {
      {Action::WalkForward, {"w"}},
      {Action::WalkBack, {"s"}},
      {Action::WalkLeft, {"a"}},
      {Action::WalkRight, {"d"}},
      {Action::AimLeft, {"Left"}},
      {Action::AimRight, {"Right"}},
      {Action::AimLeftFar, {"Shift-Left"}},
      {Action::AimRightFar, {"Shift-Right"}},
      {Action::AimUp, {"t", "Page Up"}},
      {Action::AimDown, {"g", "Page Down"}},
      {Action::Fire, {"Space"}},
      {Action::ZoomIn, {"z"}},
      {Action::ZoomOut, {"x"}},
      {Action::Reload, {"r"}},
      {Action::SwitchWeapon, {"q"}},
      {Action::FirstWeapon, {"1"}},
      {Action::SecondWeapon, {"2"}},
      {Action::Crouch, {"c"}},
      {Action::Breath, {"b"}},
      {Action::Pause, {"p"}},
      {Action::KeepReplay, {"F9"}},
      // The game stands still under the kill camera, so the trigger's key may end it too.
      {Action::SkipKillCamera, {"Space"}},
      // Watching a replay, where no mission key acts.
      {Action::ReplayPause, {"Space"}},
      {Action::ReplayStep, {".", "Right"}},
      {Action::ReplayFaster, {"+", "="}},
      {Action::ReplaySlower, {"-"}},
      {Action::ReplayLeave, {"q"}},
  };
  keys.isKeyName = IsTerminalKeyName;
  // IsTerminalKeyName accepts these names too, so this list is what sets them apart from the keys
  // open to bindings.
  keys.reserved = {"Esc", "Enter", "Tab", "Shift-Tab", "F8", "F10"};
  return keys;
}

}  // namespace app
