// When a kill camera plays: which landings earn one, not two within a few seconds of play, and
// how long it lasts.

#include <gtest/gtest.h>

#include <utility>

#include "KillCameraCue.h"
#include "support/StraightKill.h"

namespace app {
namespace {

using testing_support::StraightKill;

TEST(KillCameraCue, OnlyAKillingLongShotOrTheLastGuardEarnsOneAndNotTwiceInAFewSeconds) {
  // Twenty metres past the threshold keeps the long cases long if kLongShotMetres changes; the
  // fixed 60 m must stay below it for the near cases to hold.
  const float longShot = KillCameraCue::kLongShotMetres + 20, shortShot = 60;
  struct Case {
    const char* what;
    ShotSeen shot;
    bool lastGuard, wanted;
    double secondsSinceLast;  // below 0: none shown before
    bool shown;
  } cases[] = {
      {"a kill at long range", StraightKill(longShot), false, true, -1, true},
      {"a near kill", StraightKill(shortShot, 4), false, true, -1, false},
      {"a near kill of the last guard", StraightKill(shortShot, 4), true, true, -1, true},
      {"a long shot that only wounds", StraightKill(longShot, 18, false), false, true, -1, false},
      {"a long kill with the kill camera turned off", StraightKill(longShot), true, false, -1, false},
      {"a long kill soon after another", StraightKill(longShot), true, true, KillCameraCue::kRestSeconds - 1, false},
      {"a long kill once the rest is over", StraightKill(longShot), false, true, KillCameraCue::kRestSeconds + 0.1,
       true},
  };
  for (const Case& c : cases) {
    KillCameraCue cue;
    const double now = 100;
    // An earlier kill is shown first, on the same cue, at a time counted back from now: with
    // kRestSeconds - 1, one second of rest is still to run at 100. Skipping it ends the showing,
    // so a refusal below comes from the rest and not from a camera still playing.
    if (c.secondsSinceLast >= 0) {
      ASSERT_TRUE(cue.Offer(StraightKill(longShot), false, true, now - c.secondsSinceLast));
      cue.Skip();
    }
    EXPECT_EQ(cue.Offer(c.shot, c.lastGuard, c.wanted, now), c.shown) << c.what;
    EXPECT_EQ(cue.showing(), c.shown) << c.what;
  }
}

TEST(KillCameraCue, PlaysAFewSecondsAtMostSaysWhatWasHitAndSkips) {
  for (const auto& [metres, frames] : {std::pair{60.0f, 4}, {300.0f, 24}, {800.0f, 90}}) {
    KillCameraCue cue;
    // Passing the last guard lets the 60 m kill earn a camera too.
    ASSERT_TRUE(cue.Offer(StraightKill(metres, frames), true, true, 0)) << metres;
    int shownFrames = 0;
    float flown = 0;
    // The cap of 600 frames makes a cue that never ends fail the 240-frame check below instead of
    // hanging the test.
    for (; cue.showing() && shownFrames < 600; ++shownFrames) {
      EXPECT_GE(cue.flown(), flown) << "the round never goes back";
      // Read before Advance, so the final value is one that was still on show.
      flown = cue.flown();
      cue.Advance(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(flown, 1.0f) << "it reached the man, " << metres << " m";
    // Slow enough to see (a second at least), never a wait (four seconds at most).
    EXPECT_GE(shownFrames, 60) << metres;
    EXPECT_LE(shownFrames, 240) << metres;
  }
  KillCameraCue cue;
  ASSERT_TRUE(cue.Offer(StraightKill(300, 18), false, true, 0));
  // 18 frames at 60 a second give the 0.30 s.
  EXPECT_EQ(cue.caption(), "guard 2, head  300 m  0.30 s");
  cue.Advance(0.5f);
  cue.Skip();
  EXPECT_FALSE(cue.showing());
  EXPECT_FALSE(cue.Offer(StraightKill(300), false, true, 1)) << "a skipped one still counts for the rest";
}

}  // namespace
}  // namespace app
