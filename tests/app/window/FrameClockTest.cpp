#include <gtest/gtest.h>

#include "window/FrameClock.h"

namespace app {
namespace {

// Ten seconds of frames drawn at a display's rate: the game runs ten seconds at every rate.
TEST(FrameClock, TheGameRunsAtOneSecondPerWallSecondAtEveryDrawRate) {
  for (double hertz : {30.0, 60.0, 144.0, 240.0}) {
    FrameClock clock;
    long long steps = 0;
    int most = 0;
    const int frames = static_cast<int>(10 * hertz);
    for (int i = 0; i < frames; ++i) {
      const int now = clock.Advance(1.0 / hertz);
      steps += now;
      most = std::max(most, now);
    }
    const double gameSeconds = static_cast<double>(steps) * FrameClock::kStepSeconds;
    EXPECT_NEAR(gameSeconds, 10.0, FrameClock::kStepSeconds) << hertz << " Hz";
    EXPECT_LE(most, hertz < 60 ? 3 : 1) << hertz << " Hz takes at most that many steps a frame";
  }
}

TEST(FrameClock, AStallIsNotCaughtUpAndTimeGoingBackIsNoStep) {
  FrameClock clock;
  EXPECT_EQ(clock.Advance(5.0), 15);  // a quarter second of steps, no more
  EXPECT_EQ(clock.Advance(-1.0), 0);
  EXPECT_EQ(clock.Advance(0.0), 0);
  EXPECT_LT(clock.behind(), FrameClock::kStepSeconds);
}

}  // namespace
}  // namespace app
