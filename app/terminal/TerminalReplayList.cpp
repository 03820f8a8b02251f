/*
 * Keeps a place in a list of replays, moves it by key and draws the lines around it. Open must
 * come first, as it fills the list and goes back to its top; when Press answers Watch, the caller
 * takes the entry from chosen().
 */
#include "terminal/TerminalReplayList.h"

#include <algorithm>

namespace app {

void TerminalReplayList::Open(std::vector<ReplayListing> listed) {
  listed_ = std::move(listed);
  at_ = 0;
  open_ = true;
}

TerminalReplayList::Answer TerminalReplayList::Press(Key key) {
  switch (key) {
    case Key::Up:
      if (at_ > 0) --at_;
      return Answer::None;
    case Key::Down:
      // Adding to at_ instead of subtracting from size() keeps an empty list from wrapping round
      // to a huge number.
      if (at_ + 1 < listed_.size()) ++at_;
      return Answer::None;
    case Key::Enter: return listed_.empty() ? Answer::None : Answer::Watch;
    case Key::Escape: open_ = false; return Answer::Close;
    case Key::Other: return Answer::None;
  }
  return Answer::None;
}

const ReplayListing* TerminalReplayList::chosen() const { return listed_.empty() ? nullptr : &listed_[at_]; }

void TerminalReplayList::Draw(TerminalCanvas& canvas) const {
  const int columns = canvas.Columns();
  canvas.Put(0, 0, "REPLAYS", columns, Ink::Bold);
  if (listed_.empty()) canvas.Put(2, 0, "No replays yet: every mission you play is kept here.", columns);
  // A window of the list around the chosen line, between the heading and the keys.
  const int rows = std::max(1, canvas.Rows() - 4);
  const std::size_t first = at_ >= static_cast<std::size_t>(rows) ? at_ - static_cast<std::size_t>(rows) + 1 : 0;
  for (std::size_t i = first; i < listed_.size() && static_cast<int>(i - first) < rows; ++i) {
    const ReplayListing& listing = listed_[i];
    const std::string line = std::string(listing.kept ? "* " : "  ") + listing.title + "  " + listing.outcome;
    canvas.Put(2 + static_cast<int>(i - first), 0, line, columns, i == at_ ? Ink::Focus : Ink::Plain);
  }
  canvas.Put(canvas.Rows() - 1, 0, "up/down choose  Enter watch  Esc close   * kept (never pruned)", columns, Ink::Dim);
}

}  // namespace app
