#pragma once
// Keys as curses reports them, and the escape sequences it could not name dropped whole: a
// key its terminal description does not know (Home under tmux, Shift-arrows under the Linux
// console) must not arrive as Esc followed by typed letters and digits.

#include <cwchar>
#include <vector>

namespace app {

// A key as curses reports it: a function key, or a typed character.
struct Key {
  bool function = false;
  wint_t code = 0;
  bool Is(wint_t c) const { return !function && code == c; }
  bool IsKey(int k) const { return function && code == static_cast<wint_t>(k); }
  bool IsEnter() const;
  bool IsEscape() const { return Is(27); }
  bool IsLetter(char lower) const { return Is(static_cast<wint_t>(lower)) || Is(static_cast<wint_t>(lower - 32)); }
};

// The keys read in one go, less every escape sequence left unnamed (Esc [ ... final, Esc O x,
// Esc with a character). An Esc on its own, or before another Esc, stays a press of Esc.
std::vector<Key> WithoutUnknownSequences(const std::vector<Key>& keys);

}  // namespace app
