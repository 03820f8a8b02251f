// The terminal's kill camera: its one line follows the round to the man, a few keys skip it,
// and it lets the game go by itself.

#include <gtest/gtest.h>
#include <ncurses.h>

#include <string>

#include "platform/engine/Engine.h"
#include "profile/PlayerOptions.h"
#include "support/StraightKill.h"
#include "terminal/TerminalKeyNames.h"
#include "terminal/TerminalKillCamera.h"

namespace app {
namespace {

using testing_support::StraightKill;

class TerminalKillCameraTest : public ::testing::Test {
 protected:
  engine::Engine engine_;  // current, with a store in memory that holds the kill camera setting
};

TEST_F(TerminalKillCameraTest, ItsLineFollowsTheRoundAndItsBoundKeyEnterEscOrAClickSkipIt) {
  bindings::Bindings keys;
  keys.Use(TerminalKeys(), engine_.store());
  TerminalKillCamera camera;
  camera.Hear({StraightKill(300)}, false, 0);
  ASSERT_TRUE(camera.showing());
  EXPECT_EQ(camera.Line(keys), "Kill cam: guard 2, head  300 m  0.30 s  [>                  X]  Space skips");
  EXPECT_EQ(TerminalKillCamera::Help(keys).front(), "Space/Enter/Esc skip the kill cam");
  EXPECT_TRUE(camera.Holds(1.0f / 60.0f)) << "the game waits on it";
  EXPECT_FALSE(camera.Skips(Key{false, 'w'}, keys)) << "a mission key neither acts nor skips";
  EXPECT_TRUE(camera.showing());
  const auto skips = [&keys](const Key& key) {
    TerminalKillCamera skipped;
    skipped.Hear({StraightKill(300)}, false, 0);
    const bool said = skipped.Skips(key, keys);
    EXPECT_EQ(said, !skipped.showing()) << key.code;
    return said;
  };
  for (const Key key : {Key{false, ' '}, Key{false, '\n'}, Key{false, 27}, Key{true, KEY_MOUSE}})
    EXPECT_TRUE(skips(key)) << key.code;
  // Rebound, the new key skips and names itself; Space only fires again; Enter and Esc stay.
  ASSERT_EQ(keys.Bind(bindings::Action::SkipKillCamera, "k"), "");
  EXPECT_TRUE(skips(Key{false, 'k'}));
  EXPECT_TRUE(skips(Key{false, 'K'})) << "a letter in either case";
  EXPECT_FALSE(skips(Key{false, ' '}));
  EXPECT_TRUE(skips(Key{false, 27}));
  EXPECT_EQ(keys.ActionOf("Space"), bindings::Action::Fire) << "sharing Space never took it from Fire";
  EXPECT_NE(camera.Line(keys).find("k skips"), std::string::npos) << camera.Line(keys);

  int frames = 0;
  bool inTheMan = false;
  while (camera.Holds(1.0f / 60.0f) && frames++ < 600)
    inTheMan = inTheMan || camera.Line(keys).find("-*]") != std::string::npos;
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
