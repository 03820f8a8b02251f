// The terminal's mission keys in a real mission: a walking tap walks one map cell through the
// player's own movement, and keys typed ahead of the next frame act on the game as it is then.

#include "terminal/TerminalMissionKeys.h"

#include <gtest/gtest.h>
#include <ncurses.h>

#include <cmath>
#include <string>

#include "terminal/TerminalKeyNames.h"
#include "terminal/TerminalScreen.h"
#include "support/ReturningPlayer.h"
#include "support/ScriptedSession.h"

namespace app {
namespace {

class TerminalMissionKeys : public testing_support::ScriptedSession {
 protected:
  void SetUp() override {
    session_.bindings().Use(TerminalKeys(), session_.engine().store());
    Play(
        std::string(testing_support::kConsentAndTutorial) +
        "await Play 5\nclick Play\nclick Story\nclick \"Mission 1\"\nclick Start\nawait Play 10\nclick Play\nwait 1\n");
  }

  bool Press(const Key& key, const MissionKeyState& frame) {
    std::string said;
    return PressMissionKey(session_.mission(), session_.bindings(), key, {frame, walk_, seconds_ += 1.0}, said);
  }

  MissionView Now() {
    MissionView view;
    EXPECT_TRUE(session_.mission().View(view));
    return view;
  }

  static WalkStance Stance(const MissionView& view, int metresPerColumn) {
    for (const auto& mark : view.marks)
      if (mark.kind == MapMark::Kind::Player) return {mark.x, mark.z, view.playerYawDegrees, metresPerColumn};
    ADD_FAILURE() << "no player on the map";
    return {};
  }

  TerminalWalk walk_;
  double seconds_ = 100.0;  // a second between presses: every press a tap
};

TEST_F(TerminalMissionKeys, ATapWalksOneCellOfTheMapAndStops) {
  // Back, away from the wall before the spawn; a row of a map at 2 m a column is 4 m.
  const MissionView before = Now();
  MissionKeyState frame;
  frame.stance = Stance(before, 2);
  ASSERT_TRUE(Press(Key{false, 's'}, frame));
  Play("wait 3\n");
  const WalkStance after = Stance(Now(), 2);
  EXPECT_NEAR(std::hypot(after.x - frame.stance.x, after.z - frame.stance.z), 4.0f, 0.05f);
}

TEST_F(TerminalMissionKeys, ATurnTypedAfterAZoomTurnsByTheZoomedStep) {
  const MissionKeyState frame;  // the frame last drawn, before any of the keys
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(Press(Key{false, 'z'}, frame));
  const float zoomed = session_.mission().Magnification();
  ASSERT_GT(zoomed, 3.0f);
  const float yaw = Now().playerYawDegrees;
  ASSERT_TRUE(Press(Key{true, KEY_RIGHT}, frame));
  EXPECT_NEAR(std::remainder(Now().playerYawDegrees - yaw, 360.0f), TerminalAimStep(zoomed), 1e-3f);
}

}  // namespace
}  // namespace app
