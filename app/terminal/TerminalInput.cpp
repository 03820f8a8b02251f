#include "terminal/TerminalInput.h"

#include <ncurses.h>
#include <poll.h>
#include <unistd.h>

namespace app {
namespace {

// Whether standard input has something to read, or has ended: curses reads an ended input as
// "no key yet", so the descriptor itself is asked.
bool InputReadyOrEnded() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0 && input.revents != 0;
}

}  // namespace

bool TerminalInput::ReadOne(Key& key) {
  wint_t code = 0;
  int kind = get_wch(&code);
  // No key from curses while the input is ready has ended it, unless a key arrived just
  // then: a second reading takes that key.
  if (kind == ERR && InputReadyOrEnded()) {
    kind = get_wch(&code);
    if (kind == ERR && InputReadyOrEnded()) ended_ = true;
  }
  if (kind == ERR) return false;
  key.function = kind == KEY_CODE_YES;
  key.code = code;
  return true;
}

std::vector<Key> TerminalInput::ReadWaiting() {
  std::vector<Key> read;
  for (Key key; ReadOne(key);) read.push_back(key);
  return WithoutUnknownSequences(read);
}

}  // namespace app
