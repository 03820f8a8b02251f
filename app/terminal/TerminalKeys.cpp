#include "terminal/TerminalKeys.h"

#include <ncurses.h>

namespace app {

bool Key::IsEnter() const { return Is('\n') || Is('\r') || IsKey(KEY_ENTER); }

std::vector<Key> WithoutUnknownSequences(const std::vector<Key>& keys) {
  std::vector<Key> out;
  for (size_t i = 0; i < keys.size(); ++i) {
    const bool introducer = keys[i].IsEscape() && i + 1 < keys.size() && !keys[i + 1].function;
    if (!introducer || keys[i + 1].IsEscape()) {
      out.push_back(keys[i]);
      continue;
    }
    size_t at = i + 1;
    if (keys[at].Is('[')) {
      // A control sequence: parameters and intermediates, then one final character.
      ++at;
      while (at < keys.size() && !keys[at].function && keys[at].code >= 0x20 && keys[at].code <= 0x3F) ++at;
      if (at < keys.size() && !keys[at].function && keys[at].code >= 0x40 && keys[at].code <= 0x7E) ++at;
    } else if (keys[at].Is('O')) {
      at += at + 1 < keys.size() ? 2 : 1;  // a single shift: one more character
    } else {
      ++at;  // Esc with a character (Alt and a key): nothing of ours
    }
    i = at - 1;
  }
  return out;
}

}  // namespace app
