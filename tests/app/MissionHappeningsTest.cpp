// What a host reads of a mission once a frame: the happenings since its last look ("boom"
// naming what the blast killed, "key taken"), where the target nearest the aim stands, and
// what frees the hostage.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fps/EnemyAI.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/PlayerInput.h"
#include "profile/PlayerRecordsManager.h"
#include "support/ReturningPlayer.h"
#include "support/ScriptedSession.h"

namespace app {
namespace {

class MissionLook : public testing_support::ScriptedSession {
 protected:
  MissionLook() {
    Play(std::string(testing_support::kConsentAndTutorial) + "await Play 5\n");
    PlayerRecordsManager::SetLevelsOfStory_One(11);
    PlayerRecordsManager::SetEnergy(99);
  }

  // From the choice of war (`fromMenu`: the main menu) into story one's mission, its cut-scene
  // skipped.
  void StartMission(int number, bool fromMenu) {
    Play(std::string(fromMenu ? "click Play\n" : "") + "click Story\nclick \"Mission " + std::to_string(number) +
         "\"\nclick Start\nawait Play Skip 10\nclick Play Skip\nwait 0.5\n");
  }

  // Runs the frames, the probe looked at once a frame as a host does; what it told.
  std::vector<std::string> Look(double seconds) {
    std::vector<std::string> told;
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame) {
      Play("frames 1\n");
      MissionView view;
      if (session_.mission().View(view)) told.insert(told.end(), view.happenings.begin(), view.happenings.end());
    }
    return told;
  }

  MissionView View() {
    MissionView view;
    EXPECT_TRUE(session_.mission().View(view));
    return view;
  }

  fps::PlayerInput& Input() { return *session_.engine().FindFirstActive<fps::Player>()->input; }
};

// A mission left with its barrels standing hands nothing to the next: no boom on its first frame.
TEST_F(MissionLook, AMissionBeginsWithNothingHappened) {
  StartMission(3, true);
  ASSERT_FALSE(View().marks.empty());
  EXPECT_EQ(Look(0.5), std::vector<std::string>{});
  Play("die\nwait 4\nclick Missions\nwait 1\n");
  if (FullScreenAdShown(&session_.ads())) session_.ads().Answer(AdAnswer::Close);
  StartMission(1, false);
  EXPECT_EQ(Look(1), std::vector<std::string>{});
}

// The boom is told once, with the barrels that went and the guard the blast caught.
TEST_F(MissionLook, ABoomNamesWhatItKilled) {
  StartMission(3, true);
  Look(0.5);
  const MissionView before = View();
  ASSERT_GE(before.guards.size(), 1u);
  const GuardReport& caught = before.guards.front();
  bool barrel = false;
  for (const MapMark& mark : before.marks)
    if (mark.kind == MapMark::Kind::Barrel && !barrel) {
      barrel = true;
      for (auto* guard : session_.engine().FindAllActive<fps::EnemyAI>())
        if (guard->number() == caught.number) guard->transform().SetPosition({mark.x + 1.0f, 0.0f, mark.z});
    }
  ASSERT_TRUE(barrel) << "story one mission 3 has a barrel to set off";
  Play("destroy explosives\n");
  const std::vector<std::string> told = Look(1);
  ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
  EXPECT_EQ(told[0].rfind("boom: 2 barrels, ", 0), 0u) << told[0];
  EXPECT_NE(told[0].find("guard " + std::to_string(caught.number)), std::string::npos) << told[0];
  EXPECT_NE(told[0].find(" killed"), std::string::npos) << told[0];
}

// The readout of the nearest target's offset is the aim that `aim at` would take.
TEST_F(MissionLook, TheNearestTargetStandsWhereTheAimWouldTurnToIt) {
  StartMission(3, true);
  Look(0.5);
  const int guard = View().guards.front().number;
  Play("aim at guard " + std::to_string(guard) + " head\n");
  MissionView view = View();
  EXPECT_EQ(view.nearestTarget, "guard " + std::to_string(guard));
  EXPECT_NEAR(view.nearestAboveDegrees, 0.0f, 0.05f);
  EXPECT_NEAR(view.nearestRightDegrees, 0.0f, 0.05f);
  std::ostringstream lower;
  lower << "aim " << Input().YawDegrees() + 0.5f << " " << Input().PitchDegrees() - 1.0f << "\n";
  Play(lower.str());
  view = View();
  EXPECT_EQ(view.nearestTarget, "guard " + std::to_string(guard));
  EXPECT_NEAR(view.nearestAboveDegrees, 1.0f, 0.05f);
  EXPECT_NEAR(view.nearestRightDegrees, -0.5f, 0.05f);
  EXPECT_GT(view.spreadDegrees, 0.0f);
}

// Near the captive the player reads what frees him, as the mission stands; walking in frees him.
TEST_F(MissionLook, NearTheHostageThePlayerReadsWhatFreesHim) {
  StartMission(5, true);
  glm::vec3 captive(0.0f);
  for (const MapMark& mark : View().marks)
    if (mark.kind == MapMark::Kind::Hostage) captive = {mark.x, 0.0f, mark.z};
  fps::Player& player = *session_.engine().FindFirstActive<fps::Player>();
  // A few steps short of him, out of his cell, on the side the level's route comes from.
  const auto nearHim = [&] {
    player.movement->Teleport(captive - glm::vec3(0.0f, 0.0f, 3.0f));
    Play("frames 1\n");
    return View().messages;
  };
  const auto shows = [](const std::vector<std::string>& messages, const std::string& words) {
    return std::find(messages.begin(), messages.end(), words) != messages.end();
  };
  EXPECT_FALSE(shows(View().messages, "The key frees the hostage: it shows once every guard is down"));
  EXPECT_TRUE(shows(nearHim(), "The key frees the hostage: it shows once every guard is down"));
  Play("kill all\nwait 1\n");
  EXPECT_TRUE(shows(nearHim(), "The key frees the hostage: take it, then walk into him"));
  Play("goto key\nwait 0.5\n");
  EXPECT_TRUE(shows(nearHim(), "Walk into the hostage to free him"));
  Play("walk 1 0 2\n");
  EXPECT_EQ(session_.mission().Phase(), "ending");
}

}  // namespace
}  // namespace app
