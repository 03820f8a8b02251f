// A mission's bonus goals as its ending judges them, and the records it keeps: stars that only
// rise, none for a skipped mission, bests kept beside the outcome.

#include "content/MissionGoals.h"

#include <gtest/gtest.h>

#include "content/InstallGame.h"
#include "mission/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/fps/Player.h"
#include "profile/MissionRecords.h"
#include "profile/PlayerRecordsManager.h"

namespace content {
namespace {

using Kind = GoalData::Kind;

// The first four arguments are all whole numbers, so swapping two of them compiles without a
// murmur: fired, hits, kills, headshot kills, then the longest kill in metres.
fps::ShotTally Tally(int fired, int hits, int kills, int headshots, float longest) {
  fps::ShotTally t;
  t.fired = fired;
  t.hits = hits;
  t.kills = kills;
  t.headshotKills = headshots;
  t.longestKill = longest;
  return t;
}

// Calls the judging function directly with made-up results, so no engine or scene is needed.
TEST(MissionGoals, EachGoalIsMetExactlyAsItSays) {
  struct Case {
    const char* what;
    GoalData goal;
    fps::ShotTally shots;
    bool spotted;
    float seconds;
    bool met;
  };
  // The pairs sit on either side of each limit. A time goal of 60 is met at 60 and lost at 61,
  // while a long shot of 90 needs more than 90, so a kill at exactly 90 fails. Having no kills
  // fails the headshot goal and having fired nothing fails the no-miss goal, although neither
  // broke its rule.
  const Case cases[] = {
      {"two kills, both headshots", {Kind::Headshots}, Tally(2, 2, 2, 2, 70), false, 10, true},
      {"one kill to the body", {Kind::Headshots}, Tally(3, 3, 2, 1, 70), false, 10, false},
      {"no kill by a round at all", {Kind::Headshots}, Tally(0, 0, 0, 0, 0), false, 10, false},
      {"never seen", {Kind::Unseen}, Tally(2, 2, 2, 2, 70), false, 10, true},
      {"seen once", {Kind::Unseen}, Tally(2, 2, 2, 2, 70), true, 10, false},
      {"won on the second", {Kind::Time, 60}, Tally(1, 1, 1, 1, 50), false, 60, true},
      {"a second late", {Kind::Time, 60}, Tally(1, 1, 1, 1, 50), false, 61, false},
      {"every round struck", {Kind::NoMiss}, Tally(4, 4, 2, 0, 50), true, 10, true},
      {"one round astray", {Kind::NoMiss}, Tally(5, 4, 2, 0, 50), true, 10, false},
      {"nothing fired", {Kind::NoMiss}, Tally(0, 0, 0, 0, 0), true, 10, false},
      {"a kill past the mark", {Kind::LongShot, 90}, Tally(1, 1, 1, 0, 90.5f), true, 10, true},
      {"a kill on the mark", {Kind::LongShot, 90}, Tally(1, 1, 1, 0, 90), true, 10, false},
  };
  for (const Case& c : cases) EXPECT_EQ(MissionGoals::Met(c.goal, c.shots, c.spotted, c.seconds), c.met) << c.what;
}

// Story one's first mission, briefed and started, in the authored gameplay scene.
class MissionRecordsKept : public testing::Test {
 protected:
  engine::Engine e;

  // Only the records are set here. Loading is left to Start, so that one test can play the mission
  // several times against the same store.
  MissionRecordsKept() {
    InstallGame(e, Options{});
    PlayerRecordsManager::SetSMap(1);
    PlayerRecordsManager::SetCurrentLevelOfStoryOne(1);
    PlayerRecordsManager::SetLevelsOfStory_One(1);
  }

  void Start() {
    e.LoadScene("StoryOne_Levels");
    Frames(3);
    // The manager's instance belongs to the loaded scene, so it is used only after the load and a
    // few frames. OkButton closes the briefing and lets the mission begin.
    GameStateManager::instance->OkButton();
    Frames(2);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) e.Frame(1.0f / 60.0f);
  }
  // Mission 1's goals: every kill a headshot, no shot missed.
  void Win(int headshots) {
    auto* player = e.FindFirstActive<fps::Player>();
    ASSERT_NE(player, nullptr);
    // The tally is written straight into the player instead of firing any rounds. The three
    // seconds of frames that follow become the mission's time, and LevelCompleted then judges
    // both.
    player->shots = Tally(2, 2, 2, headshots, 74);
    Frames(60 * 3);
    GameStateManager::instance->LevelCompleted();
    Frames(2);
  }
  std::string Line(const std::string& name) {
    engine::GameObject* object = e.activeScene().Find(name);
    // A missing line and one that is switched off read the same, so the tests can ask about a goal
    // line without first checking that it is there.
    return object && object->activeSelf() ? object->GetComponent<engine::Text>()->text : "(hidden)";
  }
};

TEST_F(MissionRecordsKept, ReplayingOnlyRaisesTheStarsAndASkipEarnsNone) {
  Start();
  Win(2);
  // Winning gives one star and each goal met adds another: 1 + 2 = 3 here, and 1 + 1 = 2 in the
  // replay, where one of the two kills is not a headshot.
  EXPECT_EQ(Line("Stars"), "Stars: 3 of 3");
  EXPECT_EQ(Line("Goal 1"), "Every kill a headshot: met");
  EXPECT_EQ(Line("Goal 2"), "No shot missed: met");
  EXPECT_EQ(Line("Best"), "Best: 3 stars, 0:03, 100 % hits, kill at 74 m");
  EXPECT_EQ(records::BestOf(1, 1).stars, 3);

  Start();  // played again, one kill to the body and slower
  // Five seconds here and three inside Win make eight, so the best time of 3 must survive a slower
  // run.
  Frames(60 * 5);
  Win(1);
  EXPECT_EQ(Line("Stars"), "Stars: 2 of 3");
  EXPECT_EQ(Line("Goal 1"), "Every kill a headshot: not met");
  const records::MissionBest best = records::BestOf(1, 1);
  EXPECT_EQ(best.stars, 3);
  EXPECT_EQ(best.seconds, 3);
  EXPECT_EQ(best.longestKill, 74);

  Start();  // failed, and skipped by a rewarded video
  GameStateManager::instance->SkipTheLevel();
  Frames(2);
  EXPECT_EQ(Line("Stars"), "Skipped: no stars");
  EXPECT_EQ(Line("Goal 1"), "(hidden)");
  // The skip came after a three-star win, and the stored best has to come through it untouched.
  EXPECT_EQ(records::BestOf(1, 1).stars, 3);
}

TEST_F(MissionRecordsKept, ASkippedMissionLeavesNoStarsWhereItHadNone) {
  Start();
  GameStateManager::instance->SkipTheLevel();
  Frames(2);
  // Asks whether the keys exist, not what they hold, so a skip that stored zero stars would fail
  // as well.
  EXPECT_FALSE(e.store().HasKey(records::StarsKey(1, 1)));
  EXPECT_FALSE(e.store().HasKey(records::BestTimeKey(1, 1)));
  EXPECT_EQ(PlayerRecordsManager::GetLevelsOfStory_One(), 2) << "the skip still unlocks the next";
}

}  // namespace
}  // namespace content
