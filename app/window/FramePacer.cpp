/*
 * Times each frame from the end of the last, so the seconds returned include the wait.
 */
#include "window/FramePacer.h"

#include <thread>

namespace app {

PaceClock::TimePoint SteadyPaceClock::Now() { return std::chrono::steady_clock::now(); }

void SteadyPaceClock::SleepUntil(TimePoint when) { std::this_thread::sleep_until(when); }

std::chrono::nanoseconds ShortestFrame(int frameCap) {
  // Whole nanoseconds, rounded down: a cap of 60 gives 16,666,666.
  return frameCap > 0 ? std::chrono::nanoseconds(1'000'000'000 / frameCap) : std::chrono::nanoseconds(0);
}

double FramePacer::FrameDone(int frameCap) {
  const PaceClock::TimePoint due = last_ + ShortestFrame(frameCap);
  if (clock_.Now() < due) clock_.SleepUntil(due);
  // Read afresh because a sleep can overrun; the next frame counts from this moment, not from
  // `due`.
  const PaceClock::TimePoint now = clock_.Now();
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return seconds;
}

}  // namespace app
