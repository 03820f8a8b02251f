#pragma once
// Brief words on the terminal's screen (the last shot, a key taken, an address opened), each
// for a few seconds, and how a landed round is told.

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "HostProbes.h"

namespace app {

class TerminalNotices {
 public:
  using Clock = std::chrono::steady_clock;

  // Shown from now for `seconds`; the oldest gives way beyond the last three. Words already
  // showing are not shown twice: they stay up the longer.
  void Say(std::string text, double seconds, Clock::time_point now = Clock::now());
  // What still shows at `now`, oldest first.
  std::vector<std::string> Shown(Clock::time_point now);

 private:
  struct Notice {
    std::string text;
    Clock::time_point until;
  };
  std::deque<Notice> notices_;
};

// "Shot: kill, guard 2, head, 87 m after 0.12 s"; a miss says where it went against the aim.
std::string LandingWords(const ShotSeen& shot);

}  // namespace app
