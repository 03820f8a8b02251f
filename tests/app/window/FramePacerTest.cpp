#include <gtest/gtest.h>

#include <vector>

#include "window/FrameClock.h"
#include "window/FramePacer.h"

namespace app {
namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;

// A clock that moves only when told: by the frame's own work, and by the sleeps the pacer
// asks for, each of which it keeps.
class RecordingClock final : public PaceClock {
 public:
  TimePoint Now() override { return now_; }
  void SleepUntil(TimePoint when) override {
    sleeps.push_back(when - now_);
    if (when > now_) now_ = when;
  }
  void Work(nanoseconds spent) { now_ += spent; }
  std::vector<nanoseconds> sleeps;

 private:
  TimePoint now_{std::chrono::seconds(100)};
};

// Two seconds of frames that each take 3 ms to make: a cap sleeps off the rest of every frame,
// so the frames come at the cap's rate and the game still runs a second per wall second.
TEST(FramePacer, ACapSleepsOffTheRestOfEachFrameAndNoCapNeverSleeps) {
  struct Case {
    int cap;
    nanoseconds sleep;  // asked for each frame
    double framesPerSecond;
  };
  const Case cases[] = {{30, nanoseconds(33'333'333 - 3'000'000), 30},
                        {60, nanoseconds(16'666'666 - 3'000'000), 60},
                        {144, nanoseconds(6'944'444 - 3'000'000), 144},
                        {0, nanoseconds(0), 1000.0 / 3}};
  for (const Case& c : cases) {
    RecordingClock clock;
    FramePacer pacer(clock);
    FrameClock game;
    double wall = 0;
    long long steps = 0;
    int frames = 0;
    for (; wall < 2.0; ++frames) {
      clock.Work(microseconds(3000));
      const double seconds = pacer.FrameDone(c.cap);
      wall += seconds;
      steps += game.Advance(seconds);
    }
    if (c.cap == 0) {
      EXPECT_TRUE(clock.sleeps.empty()) << "no cap, yet the pacer slept";
    } else {
      ASSERT_EQ(clock.sleeps.size(), static_cast<size_t>(frames)) << c.cap << " fps";
      for (nanoseconds slept : clock.sleeps) EXPECT_EQ(slept, c.sleep) << c.cap << " fps";
    }
    EXPECT_NEAR(frames / wall, c.framesPerSecond, 0.5) << c.cap << " fps";
    EXPECT_NEAR(static_cast<double>(steps) * FrameClock::kStepSeconds, wall, 2 * FrameClock::kStepSeconds)
        << c.cap << " fps";
  }
}

// A frame slower than the cap is not slept after, and the next is paced from its end: the
// pacer never runs frames back to back to make up for one that was late.
TEST(FramePacer, ALateFrameIsNotSleptAfterNorMadeUpFor) {
  RecordingClock clock;
  FramePacer pacer(clock);
  clock.Work(microseconds(40'000));
  EXPECT_NEAR(pacer.FrameDone(60), 0.040, 1e-9);
  EXPECT_TRUE(clock.sleeps.empty());
  clock.Work(microseconds(2'000));
  EXPECT_NEAR(pacer.FrameDone(60), 1.0 / 60, 1e-6);
  ASSERT_EQ(clock.sleeps.size(), 1u);
  EXPECT_EQ(clock.sleeps.front(), nanoseconds(16'666'666 - 2'000'000));
}

}  // namespace
}  // namespace app
