// The terminal's mission keys act through the player's input path: behind the pause menu
// they neither walk, turn nor fire, and they do again once the mission resumes.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/fps/Player.h"
#include "platform/fps/PlayerInput.h"
#include "support/ReturningPlayer.h"
#include "support/ScriptedSession.h"

namespace app {
namespace {

class MissionKeys : public testing_support::ScriptedSession {
 protected:
  fps::PlayerInput& Input() {
    auto* player = session_.engine().FindFirstActive<fps::Player>();
    if (!player || !player->input) throw std::runtime_error("no player in the mission");
    return *player->input;
  }
};

TEST_F(MissionKeys, ThePauseMenuTakesNoShotsAndNoSteps) {
  Play(std::string(testing_support::kConsentAndTutorial) +
       "await Play 5\nclick Play\nclick Story\nclick \"Mission 1\"\nclick Start\nawait Play 10\nclick Play\nwait 1\n");
  MissionProbe& keys = session_.mission();
  EXPECT_EQ(keys.Phase(), "playing");
  EXPECT_TRUE(keys.InputCounts());

  Play("click Pause\n");
  EXPECT_EQ(keys.Phase(), "paused");
  EXPECT_FALSE(keys.InputCounts());
  const int rounds = Input().Ammo();
  const float yaw = Input().YawDegrees();
  EXPECT_FALSE(keys.Shoot().fired);
  keys.Turn(30.0f);
  keys.Walk(0.5f, 0.0f);
  Play("wait 1\nad close\nclick Resume\nwait 1\n");
  EXPECT_EQ(Input().Ammo(), rounds);
  EXPECT_FLOAT_EQ(Input().YawDegrees(), yaw);

  EXPECT_EQ(keys.Phase(), "playing");
  EXPECT_TRUE(keys.Shoot().fired);
  EXPECT_EQ(Input().Ammo(), rounds - 1);
}

}  // namespace
}  // namespace app
