#include "terminal/TerminalWalk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "terminal/TerminalMapScale.h"

namespace app {
namespace {

constexpr float kPi = 3.14159265f;

// Where the player stands after walking the step from `stance` (the player input's own sum).
WalkStance After(const WalkStance& stance, const WalkStep& step) {
  const float yaw = stance.yawDegrees * kPi / 180.0f;
  WalkStance moved = stance;
  moved.x += std::sin(yaw) * step.forward + std::cos(yaw) * step.right;
  moved.z += std::cos(yaw) * step.forward - std::sin(yaw) * step.right;
  return moved;
}

float Length(const WalkStep& step) { return std::hypot(step.forward, step.right); }

// A tap moves the map drawn around the player by one cell: every mark on it shifts one row or
// one column (or both, walking aslant), none by more.
TEST(TerminalWalk, ATapMovesEveryMarkOnTheMapByOneCell) {
  struct Key {
    int forward, right;
    const char* name;
  };
  const Key keys[] = {{1, 0, "forward"}, {-1, 0, "back"}, {0, 1, "right"}, {0, -1, "left"}};
  const float marks[][2] = {{13.3f, 47.1f}, {-61.0f, 5.2f}, {0.4f, -22.7f}, {88.8f, -90.1f}};
  const int rows = 29, columns = 120;
  for (const int scale : {1, 2, 5})
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f, 30.0f, 333.0f})
      for (const Key& key : keys) {
        SCOPED_TRACE(std::string(key.name) + " facing " + std::to_string(yaw) + " at " + std::to_string(scale) +
                     " m a column");
        const WalkStance before{3.1f, -7.6f, yaw, scale};
        TerminalWalk walk;
        const WalkStance after = After(before, walk.Press(key.forward, key.right, 10.0, before));
        int most = 0;
        for (const auto& mark : marks) {
          int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
          MapCell(mark[0], mark[1], before.x, before.z, scale, rows, columns, r0, c0);
          MapCell(mark[0], mark[1], after.x, after.z, scale, rows, columns, r1, c1);
          EXPECT_LE(std::abs(r1 - r0), 1);
          EXPECT_LE(std::abs(c1 - c0), 1);
          most = std::max({most, std::abs(r1 - r0), std::abs(c1 - c0)});
        }
        EXPECT_EQ(most, 1) << "the map did not move";
      }
}

TEST(TerminalWalk, ATapWalksOneCellUpToTenMetres) {
  struct Case {
    float bearing;
    int scale;
    float metres;
  };
  const Case cases[] = {
      {0, 1, 2},   {90, 1, 1},   {180, 2, 4},
      {270, 2, 2}, {0, 5, 10},   {90, 5, 5},
      {0, 20, 10}, {90, 20, 10}, {45, 2, 2.0f * std::sqrt(2.0f)},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(MapCellStep(c.bearing, c.scale), c.metres, 1e-4f) << c.bearing << " deg at " << c.scale;
}

// A second tap while the first is still being walked goes one cell further; a held key's fast
// repeats keep the walk just ahead of the player, so it stops soon after the key is let go.
TEST(TerminalWalk, TapsAddUpAndAHeldKeyWalksJustAhead) {
  TerminalWalk walk;
  WalkStance stance{0, 0, 0, 2};  // a row is 4 m
  EXPECT_NEAR(walk.Press(1, 0, 1.0, stance).forward, 4.0f, 1e-4f);
  stance.z = 1.0f;  // a quarter second later, on the way
  EXPECT_NEAR(walk.Press(1, 0, 1.25, stance).forward, 7.0f, 1e-4f);
  stance.z = 2.0f;
  EXPECT_NEAR(walk.Press(1, 0, 1.5, stance).forward, 10.0f, 1e-4f);
  stance.z = 3.0f;  // taps never put the walk more than three cells ahead
  EXPECT_NEAR(walk.Press(1, 0, 1.75, stance).forward, 12.0f, 1e-4f);

  // The terminal repeating the key 30 times a second.
  for (int repeat = 1; repeat <= 10; ++repeat) {
    stance.z += 0.13f;
    const WalkStep step = walk.Press(1, 0, 1.75 + repeat / 30.0, stance);
    EXPECT_NEAR(step.forward, kHeldLeadMetres, 1e-4f);
    EXPECT_NEAR(step.right, 0.0f, 1e-4f);
  }
}

TEST(TerminalWalk, ATapAfterTurningOrAnotherKeyStartsFromWhereThePlayerStands) {
  TerminalWalk walk;
  WalkStance stance{0, 0, 0, 1};
  walk.Press(1, 0, 1.0, stance);
  stance.yawDegrees = 90;  // turned east while the walk north was under way
  const WalkStep east = walk.Press(1, 0, 1.3, stance);
  EXPECT_NEAR(east.forward, 1.0f, 1e-4f);  // one column east, nothing of the walk north
  EXPECT_NEAR(east.right, 0.0f, 1e-4f);
  const WalkStep south = walk.Press(0, 1, 1.32, stance);  // the right key, quickly after: a tap
  EXPECT_NEAR(Length(south), 2.0f, 1e-4f);
  EXPECT_NEAR(south.right, 2.0f, 1e-4f);
  walk.Reset();
  EXPECT_NEAR(walk.Press(0, 1, 1.34, stance).right, 2.0f, 1e-4f);  // not a repeat after a reset
}

}  // namespace
}  // namespace app
