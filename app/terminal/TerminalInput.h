#pragma once
// The player's keys as curses reads them, and whether standard input has ended (a file read
// to its end, /dev/null, a pipe whose writer left): then no key can ever come.

#include <vector>

#include "terminal/TerminalKeys.h"

namespace app {

class TerminalInput {
 public:
  // Every key waiting now, less the escape sequences curses could not name.
  std::vector<Key> ReadWaiting();
  bool ended() const { return ended_; }

 private:
  bool ReadOne(Key& key);
  bool ended_ = false;
};

}  // namespace app
