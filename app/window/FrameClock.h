#pragma once
// The window's game clock: the game steps at its fixed 1/60 s however often frames are drawn.
// Wall time since the last drawn frame goes into an accumulator and comes out as whole steps,
// so a 30 Hz display takes two steps a frame, a 144 Hz one mostly none or one, and the game
// runs at the same speed on each.

namespace app {

class FrameClock {
 public:
  static constexpr float kStepSeconds = 1.0f / 60.0f;
  // A stall longer than this (a dragged window, a breakpoint) is not caught up: the game
  // would otherwise run many steps blind in one frame.
  static constexpr double kMostBehindSeconds = 0.25;

  // The steps to take for `wallSeconds` more of real time.
  int Advance(double wallSeconds);
  // Seconds of wall time not yet stepped, from 0 up to one step.
  double behind() const { return accumulated_; }

 private:
  double accumulated_ = 0.0;
};

}  // namespace app
