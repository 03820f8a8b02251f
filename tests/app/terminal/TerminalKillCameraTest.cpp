// The terminal's kill camera: its one line follows the round to the man, a few keys skip it,
// and it lets the game go by itself.

#include <gtest/gtest.h>
#include <ncurses.h>

#include <string>

#include "platform/engine/Engine.h"
#include "profile/PlayerOptions.h"
#include "support/StraightKill.h"
#include "terminal/TerminalKillCamera.h"

namespace app {
namespace {

using testing_support::StraightKill;

class TerminalKillCameraTest : public ::testing::Test {
 protected:
  engine::Engine engine_;  // current, with a store in memory that holds the kill camera setting
};

TEST_F(TerminalKillCameraTest, ItsLineFollowsTheRoundAndSpaceEnterEscOrAClickSkipIt) {
  TerminalKillCamera camera;
  camera.Hear({StraightKill(300)}, false, 0);
  ASSERT_TRUE(camera.showing());
  EXPECT_EQ(camera.Line(), "Kill cam: guard 2, head  300 m  0.30 s  [>                  X]  Space skips");
  EXPECT_TRUE(camera.Holds(1.0f / 60.0f)) << "the game waits on it";
  EXPECT_FALSE(camera.Skips(Key{false, 'w'})) << "a mission key neither acts nor skips";
  EXPECT_TRUE(camera.showing());
  for (const Key key : {Key{false, ' '}, Key{false, '\n'}, Key{false, 27}, Key{true, KEY_MOUSE}}) {
    TerminalKillCamera skipped;
    skipped.Hear({StraightKill(300)}, false, 0);
    EXPECT_TRUE(skipped.Skips(key)) << key.code;
    EXPECT_FALSE(skipped.showing()) << key.code;
  }

  int frames = 0;
  bool inTheMan = false;
  while (camera.Holds(1.0f / 60.0f) && frames++ < 600)
    inTheMan = inTheMan || camera.Line().find("-*]") != std::string::npos;
  EXPECT_TRUE(inTheMan) << "the round reaches the end of the bar";
  EXPECT_FALSE(camera.showing()) << "it lets the game go by itself";
}

TEST_F(TerminalKillCameraTest, NoneWhenThePlayerTurnedItOff) {
  options::Set(options::kKillCamera, 0);
  TerminalKillCamera camera;
  camera.Hear({StraightKill(300)}, true, 0);
  EXPECT_FALSE(camera.showing());
  EXPECT_FALSE(camera.Holds(1.0f / 60.0f));
}

}  // namespace
}  // namespace app
