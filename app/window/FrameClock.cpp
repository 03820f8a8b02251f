#include "window/FrameClock.h"

#include <algorithm>

namespace app {

int FrameClock::Advance(double wallSeconds) {
  if (!(wallSeconds > 0.0)) return 0;  // a clock that went backwards, or no time at all
  accumulated_ = std::min(accumulated_ + wallSeconds, kMostBehindSeconds);
  int steps = 0;
  // A hair of slack, so 1/60 s of wall time read from a real clock is one step, not none.
  constexpr double kSlack = 1e-6;
  while (accumulated_ + kSlack >= kStepSeconds) {
    accumulated_ = std::max(0.0, accumulated_ - kStepSeconds);
    ++steps;
  }
  return steps;
}

}  // namespace app
