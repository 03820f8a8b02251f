#pragma once
// The play loop's pace under the player's frame cap: once a frame is on screen it waits out
// what is left of the cap's shortest frame, counted from the last frame's end, and says how
// much wall time went by. It asks its clock for the time and for the wait, so a test can hand
// it one that records both.

#include <chrono>

namespace app {

class PaceClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~PaceClock() = default;
  virtual TimePoint Now() = 0;
  virtual void SleepUntil(TimePoint when) = 0;
};

// The steady clock and the thread's own sleep.
class SteadyPaceClock final : public PaceClock {
 public:
  TimePoint Now() override;
  void SleepUntil(TimePoint when) override;
};

// The least time between two frames under the cap (zero: none).
std::chrono::nanoseconds ShortestFrame(int frameCap);

class FramePacer {
 public:
  explicit FramePacer(PaceClock& clock) : clock_(clock), last_(clock.Now()) {}
  // After a frame is presented: sleeps until the cap's shortest frame has passed since the
  // last one ended (no sleep when uncapped, or when the frame took longer already), then
  // returns the wall seconds since the last frame ended.
  double FrameDone(int frameCap);

 private:
  PaceClock& clock_;
  PaceClock::TimePoint last_;
};

}  // namespace app
