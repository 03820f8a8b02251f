// Watching a replay: how many of the mission's steps each real frame plays, at every speed,
// paused, stepped, and after a stall.

#include <gtest/gtest.h>

#include "HostProbes.h"
#include "platform/engine/MemoryStore.h"
#include "playback/ReplayControls.h"
#include "terminal/TerminalKeyNames.h"
#include "window/WindowKeys.h"

namespace app {
namespace {

// Steps played over `frames` real frames of 1/60 s.
int StepsOver(ReplayControls& controls, int frames, double seconds = kFrameSeconds) {
  int steps = 0;
  for (int i = 0; i < frames; ++i) steps += controls.StepsFor(seconds);
  return steps;
}

TEST(ReplayControls, EachSpeedPlaysItsShareOfStepsAndNeverPastTheEnds) {
  struct Case {
    int slower, faster;  // presses from x1
    const char* says;
    int stepsIn60Frames;
  } cases[] = {
      {0, 0, "x1", 60},  {2, 0, "x0.25", 15}, {1, 0, "x0.5", 30},  {0, 1, "x2", 120},
      {0, 2, "x4", 240}, {0, 5, "x4", 240},   {5, 0, "x0.25", 15},
  };
  for (const auto& c : cases) {
    ReplayControls controls;
    for (int i = 0; i < c.slower; ++i) controls.Slower();
    for (int i = 0; i < c.faster; ++i) controls.Faster();
    EXPECT_EQ(controls.Describe(), c.says);
    EXPECT_EQ(StepsOver(controls, 60), c.stepsIn60Frames) << c.says;
  }
}

TEST(ReplayControls, PausedItPlaysOnlyTheStepsAskedForAndAStallIsNotCaughtUp) {
  ReplayControls controls;
  controls.TogglePause();
  EXPECT_EQ(controls.Describe(), "x1 paused");
  EXPECT_EQ(StepsOver(controls, 30), 0);
  controls.StepOnce();
  controls.StepOnce();  // two presses before the next frame are two steps
  EXPECT_EQ(StepsOver(controls, 5), 2);
  controls.TogglePause();
  EXPECT_EQ(StepsOver(controls, 6), 6);
  // Stepping while it runs pauses it there.
  controls.StepOnce();
  EXPECT_TRUE(controls.paused());
  EXPECT_EQ(StepsOver(controls, 3), 1);
  // A second's stall at x1 plays four steps, not sixty.
  controls.TogglePause();
  EXPECT_EQ(controls.StepsFor(1.0), 4);
}

// The viewer's keys are bindings of their own moment: a mission's key may serve one, and the
// help line names what is bound.
TEST(ReplayControls, ItsKeysAreThePlayersBindings) {
  using bindings::Action;
  engine::MemoryStore store;
  bindings::Bindings keys;
  keys.Use(TerminalKeys(), store);
  EXPECT_EQ(ReplayControls::Help(keys), (std::vector<std::string>{"Space pause", ". step", "+ - speed", "q leave"}));
  ReplayControls controls;
  EXPECT_EQ(controls.Press(keys, "Space"), Action::ReplayPause);
  EXPECT_TRUE(controls.paused());
  EXPECT_EQ(controls.Press(keys, "Right"), Action::ReplayStep);
  EXPECT_EQ(controls.Press(keys, "="), Action::ReplayFaster);
  EXPECT_EQ(controls.Describe(), "x2 paused");
  EXPECT_EQ(controls.Press(keys, "q"), Action::ReplayLeave) << "leaving is the host's to do";
  EXPECT_EQ(controls.Press(keys, "w"), std::nullopt) << "a mission key does nothing here";

  // Rebound to the mission's pause key, which it may share; Space then only fires.
  EXPECT_EQ(keys.Bind(Action::ReplayPause, "p"), "");
  EXPECT_EQ(keys.Bind(Action::ReplaySlower, "p"), "p is already Pause or play on: choose another key");
  EXPECT_EQ(controls.Press(keys, "Space"), std::nullopt);
  EXPECT_EQ(controls.Press(keys, "p"), Action::ReplayPause);
  EXPECT_FALSE(controls.paused());
  EXPECT_EQ(ReplayControls::Help(keys).front(), "p pause");

  // The window's free camera flies on W, so no replay key may take it; a mission key still may.
  bindings::Bindings window;
  window.Use(WindowKeys(), store);
  EXPECT_EQ(window.Bind(Action::ReplayCamera, "W"), "W is kept for the game itself");
  EXPECT_EQ(window.Bind(Action::ReplayCamera, "V"), "");
  EXPECT_EQ(ReplayControls::Help(window), (std::vector<std::string>{"Space pause", ". step", "+ - speed", "V camera"}));
}

}  // namespace
}  // namespace app
