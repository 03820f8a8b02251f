#pragma once
// The replays list of terminal play (F8 in the menus): the kept replays and the last missions',
// newest first; the arrows choose, Enter watches the chosen one, Esc closes the list.

#include <cstddef>
#include <string>
#include <vector>

#include "replay/ReplayFolder.h"
#include "terminal/TerminalCanvas.h"

namespace app {

class TerminalReplayList {
 public:
  enum class Answer { None, Close, Watch };
  enum class Key { Up, Down, Enter, Escape, Other };

  void Open(std::vector<ReplayListing> listed);
  bool open() const { return open_; }
  Answer Press(Key key);
  // The replay Enter chose; null when the list is empty.
  const ReplayListing* chosen() const;
  // Over the whole screen: a heading, one line a replay (kept ones marked), the keys.
  void Draw(TerminalCanvas& canvas) const;

 private:
  std::vector<ReplayListing> listed_;
  std::size_t at_ = 0;
  bool open_ = false;
};

}  // namespace app
