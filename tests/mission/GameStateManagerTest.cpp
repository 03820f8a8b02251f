// The mission controller from briefing to play: set-up, the skip/Play race, spawning, the
// clock and its alarm, pause, transient messages and the sound switches.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "mission/MissionScene.h"
#include "platform/kits/CameraPathFollower.h"

using namespace mission_test;
using testing::ElementsAre;

namespace {

TEST(Briefing, ALevelWithoutCutSceneHasItsPlayerBeforePlayAndPlayAddsNone) {
  MissionScene s;
  MissionScene::Choose(1, 3, 3);
  s.Load();
  EXPECT_TRUE(s.Shown("ObjectiveScreen"));
  EXPECT_TRUE(s.Shown("PlayButton"));
  EXPECT_FALSE(s.Shown("SkipButton"));
  EXPECT_FALSE(s.Shown("TimeBar"));
  EXPECT_FALSE(s.Shown("PauseButton"));
  EXPECT_FALSE(s.Shown("GameplayScreen"));
  // In story one the pay in these tests is 100 times the mission number: 300 here and 1100 for
  // mission 11.
  EXPECT_EQ(s.gsm().levelCash, 300);
  EXPECT_FALSE(s.Find("Level3").GetChild(1).activeSelf()) << "the cut-scene path is put away";
  // With no cut-scene to play, the player is spawned while the briefing is still up.
  EXPECT_EQ(s.Players(), 1);
  fps::Player& player = *s.e.FindFirstActive<fps::Player>();
  EXPECT_EQ(player.transform().position(), glm::vec3(0.0f, 0.0f, -20.0f));
  // The text grows over time, so it is complete only after a wait.
  s.Seconds(2);
  EXPECT_EQ(s.TextOf("ObjectiveText"), "Objective 3") << "typed letter by letter";

  s.gsm().OkButton();
  // Two frames give a second spawn the chance to appear before the players are counted again.
  s.Frames(2);
  EXPECT_EQ(s.Players(), 1);
  EXPECT_TRUE(s.gsm().timeCheck);
  EXPECT_TRUE(s.Shown("TimeBar"));
  EXPECT_FALSE(s.Shown("MiniMap"));
  EXPECT_TRUE(s.Shown("PauseButton"));
  EXPECT_TRUE(s.Shown("GameplayScreen"));
  EXPECT_FALSE(s.Shown("ObjectiveScreen"));
}

TEST(Briefing, TheMinimapFollowsThePlayerWhenTheLevelUsesIt) {
  for (bool useMinimap : {false, true}) {
    SCOPED_TRACE(useMinimap);
    MissionScene s;
    MissionScene::Choose(1, 2, 2);
    s.setup.level = [&](LevelManager& level, int) { level.useMinimap = useMinimap; };
    s.Load();
    s.gsm().OkButton();
    EXPECT_EQ(s.Shown("MiniMap"), useMinimap);
    auto& canvas = *s.Find("MiniMap").GetComponent<kits::MinimapCanvas>();
    // A level that does not use the minimap must also leave its canvas with nothing to follow,
    // rather than just hide it.
    EXPECT_EQ(canvas.followed.get(), useMinimap ? &s.e.FindFirstActive<fps::Player>()->gameObject() : nullptr);
  }
}

TEST(Briefing, StoryTwoReadsItsOwnCatalogueAndAnUnknownStoryBriefsWithoutTextOrPay) {
  struct Case {
    int map, mission;
    std::string objective;
    int cash;
  };
  // Map 2 must not fall back on the texts of story one, map 0 matches no story and so has neither
  // text nor pay, and mission 11 checks a two-digit number.
  for (const Case& c : {Case{2, 2, "Story two 2", 100}, Case{0, 2, "", 0}, Case{1, 11, "Objective 11", 1100}}) {
    SCOPED_TRACE(c.map);
    MissionScene s;
    MissionScene::Choose(c.map, c.mission);
    PlayerRecordsManager::SetCurrentLevelOfStoryOne(c.mission);
    // Enough levels for the third case, which plays mission 11.
    s.setup.levelCount = 11;
    s.Load();
    // Map 0 activates no level: announce mission 2's level by hand as a test switch would.
    if (c.map == 0) {
      s.Find("Level2").SetActive(true);
      s.Frames(1);
    }
    s.Seconds(2);
    EXPECT_EQ(s.TextOf("ObjectiveText"), c.objective);
    EXPECT_EQ(s.gsm().levelCash, c.cash);
    // A briefing without a text must still offer Play, or the player could not get past it.
    EXPECT_TRUE(s.Shown("PlayButton"));
  }
}

TEST(Briefing, SkipOrPlayWhicheverComesFirst) {
  struct Case {
    const char* what;
    bool mustWatch;
    // Time the camera needs for the path; the race is between this and the skip control, which
    // appears at 4 s.
    float pathSeconds;
    bool skipShown, playShown;
  };
  const Case cases[] = {
      {"path ends at 3 s, before the 4 s skip", false, 3.0f, false, true},
      {"path ends at 6 s, after the 4 s skip", false, 6.0f, true, false},
      {"must watch: Play when the path ends", true, 6.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionScene s;
    MissionScene::Choose(1, 1);
    s.setup.level = [&](LevelManager& level, int) {
      level.haveCutScene = true;
      level.mustWatch = c.mustWatch;
      auto& path = level.storyPath->AddComponent<kits::CameraPathFollower>();
      // The length is 5 * pathSeconds at a speed of 5, so the path takes exactly pathSeconds: 15
      // units for 3 s, 30 units for 6 s.
      path.points = {glm::vec3(0.0f), glm::vec3(5.0f * c.pathSeconds, 0.0f, 0.0f)};
      path.speed = 5.0f;
      // Fires each time the path ends, not just the first time, so CutSceneCompleted has to bear
      // being called repeatedly.
      path.onPathEnd.AddListener([] { GameStateManager::instance->CutSceneCompleted(); });
      level.cutSceneObjects.push_back(level.gameObject().CreateChild("Extra"));
    };
    s.Load();
    EXPECT_EQ(s.Players(), 0) << "a cut-scene level spawns at Play";
    // Just short of the 4 s at which the skip control may appear; in the first case the path has
    // already ended by then.
    s.Seconds(3.9);
    EXPECT_FALSE(s.Shown("SkipButton"));
    s.Seconds(20);  // the path runs past its end several times
    // Whichever control comes first keeps the other away. With a 3 s path Play is up before the
    // skip falls due at 4 s; with a 6 s path the skip is already up when the path ends, so Play is
    // not added.
    EXPECT_EQ(s.Shown("SkipButton"), c.skipShown);
    EXPECT_EQ(s.Shown("PlayButton"), c.playShown);

    // Either way out starts the mission once: the skip control's action does what Play does.
    if (c.skipShown)
      s.gsm().SkipCutSceneAndStart();
    else
      s.gsm().OkButton();
    s.Frames(2);
    EXPECT_FALSE(s.Shown("SkipButton"));
    EXPECT_EQ(s.Players(), 1);
    EXPECT_TRUE(s.gsm().timeCheck);
    EXPECT_FALSE(s.Find("Level1").GetChild(1).activeSelf());  // path
    EXPECT_FALSE(s.Find("Level1").GetChild(2).activeSelf());  // camera
    EXPECT_FALSE(s.Find("Level1").GetChild(3).activeSelf());  // cut-scene extra
  }
}

class Clock : public testing::Test {
 protected:
  MissionScene s;
  // Loads and starts mission 1 with the given time on its clock. It can be called again within a
  // test, which loads the mission anew.
  void Start(float minutes, float seconds) {
    MissionScene::Choose(1, 1);
    // Captures by value because the setup object keeps the callback after this function has
    // returned.
    s.setup.level = [=](LevelManager& level, int) {
      level.minutes = minutes;
      level.seconds = seconds;
    };
    s.Load();
    s.gsm().OkButton();
  }
};

TEST_F(Clock, TextForEachFrame) {
  struct Case {
    float minutes, seconds;  // before the frame
    std::string text;
  };
  // The clock subtracts the frame before it writes the text, so adding one step makes the value
  // named in the case the one that is shown. Seconds are cut, not rounded: 9.5 shows as 09. With 1
  // minute and 0.01 s the frame takes the seconds below zero, and the text stays at 01:00 rather
  // than going negative.
  const float dt = kStep;
  const Case cases[] = {
      {2, 5.7f + dt, "02:05"}, {0, 9.2f + dt, "00:09"},   {12, 30.0f, "12:29"},
      {0, 9.5f + dt, "00:09"}, {10, 10.5f + dt, "10:10"}, {1, 0.01f, "01:00"},
  };
  // Any running clock will do, since each case overwrites both fields before its frame.
  Start(0, 59);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    s.gsm().minutes = c.minutes;
    s.gsm().seconds = c.seconds;
    s.Frames(1);
    EXPECT_EQ(s.TextOf("TimeText"), c.text);
  }
}

TEST_F(Clock, AMinuteRollsOverTo59WithoutUpdatingTheTextThatFrame) {
  Start(1, 0.5f);
  // Uses up the half second, leaving the clock at the edge of the minute. The next frame turns
  // 1:00 into 0 minutes and 59 seconds without touching the text, and the one after shows 58
  // because 59 less one step is cut down.
  s.Seconds(0.5);
  const std::string before = s.TextOf("TimeText");
  EXPECT_EQ(before, "01:00");
  s.Frames(1);
  EXPECT_EQ(s.gsm().minutes, 0.0f);
  EXPECT_EQ(s.gsm().seconds, 59.0f);
  EXPECT_EQ(s.TextOf("TimeText"), before);
  s.Frames(1);
  EXPECT_EQ(s.TextOf("TimeText"), "00:58");
}

TEST_F(Clock, FiftyNineSecondsAlarmOnceAtTenThenTimeOut) {
  Start(0, 59);
  s.Frames(1);
  EXPECT_EQ(s.TextOf("TimeText"), "00:58");
  // -1 stands for not seen yet; if either event never comes, the checks after the loop fail on it.
  int alarmFrame = -1, timeOutFrame = -1;
  // Starts at 2 because one frame has already run. The bound of 61 s ends the loop even if the
  // time-out never happens.
  for (int frame = 2; frame <= 60 * 61 && timeOutFrame < 0; ++frame) {
    s.Frames(1);
    const auto& played = s.Played();
    if (alarmFrame < 0 && !played.empty() && played.back() == "alarm") alarmFrame = frame;
    if (s.Shown("FailScreen")) timeOutFrame = frame;
  }
  // Ten seconds are left after 59 - 10 = 49 s. The tolerance of 0.05 s is three frames, for the
  // rounding that builds up over thousands of subtractions.
  EXPECT_NEAR(alarmFrame / 60.0, 49.0, 0.05);
  EXPECT_NEAR(timeOutFrame / 60.0, 59.0, 0.05);
  EXPECT_THAT(s.Played(), ElementsAre("alarm", "lose"));
  EXPECT_TRUE(s.Shown("TimesUp"));
  EXPECT_EQ(s.TextOf("TimesUp"), "Time Over.");
  EXPECT_EQ(s.TextOf("TimeText"), "00:00");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game runs on behind a time-out";
  EXPECT_FALSE(s.gsm().timeCheck);
  // Runs on after the time-out to show that the clock stays at zero and neither the alarm nor the
  // losing sound comes a second time.
  s.Seconds(3);
  EXPECT_EQ(s.TextOf("TimeText"), "00:00");
  EXPECT_THAT(s.Played(), ElementsAre("alarm", "lose"));
  EXPECT_THAT(s.Events(), ElementsAre("level_start_1:1")) << "no event for a time-out";
}

TEST_F(Clock, AClockAuthoredAtZeroTimesOutAtOnce) {
  Start(0, 0);
  // A single frame is enough: with nothing left to count, the first update already ends the
  // mission.
  s.Frames(1);
  EXPECT_TRUE(s.Shown("FailScreen"));
  EXPECT_EQ(s.TextOf("TimeText"), "00:00");
}

TEST_F(Clock, ALevelWithoutClockNeverTimesOut) {
  MissionScene::Choose(1, 1);
  s.setup.level = [](LevelManager& level, int) { level.useTime = false; };
  s.Load();
  s.gsm().OkButton();
  s.Seconds(70);
  EXPECT_FALSE(s.Shown("TimeBar"));
  EXPECT_FALSE(s.Shown("FailScreen"));
}

TEST_F(Clock, PauseFreezesTheClockAndResumeRestartsIt) {
  Start(0, 59);
  s.Seconds(1);
  s.gsm().PauseGame();
  EXPECT_TRUE(s.Shown("PauseScreen"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const float frozen = s.gsm().seconds;
  s.Seconds(30);
  // Exact equality is meant: with the time scale at 0 not even a tiny amount may be taken off.
  EXPECT_EQ(s.gsm().seconds, frozen);
  s.gsm().ResumeGame();
  EXPECT_FALSE(s.Shown("PauseScreen"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  s.Seconds(1);
  // The tolerance is slightly more than one frame at 60 per second.
  EXPECT_NEAR(s.gsm().seconds, frozen - 1.0f, 0.02f);
}

// A pause during the victory delay must not let the clock run out over a won mission.
TEST_F(Clock, ResumeAfterAnOutcomeLeavesTheClockStopped) {
  struct Case {
    const char* what;
    std::function<void(GameStateManager&)> report;
  };
  const Case cases[] = {
      {"win reported", [](GameStateManager& g) { g.LevelCompleted(5); }},
      {"death reported", [](GameStateManager& g) { g.LevelFailed(3); }},
      {"survival pay-out reported", [](GameStateManager& g) { g.SurvivalComplete(5, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(0, 2);  // runs out before any of the reports falls due
    c.report(s.gsm());
    // Resuming normally restarts the clock, so this pair would set it running again if the
    // reported outcome were not taken into account.
    s.gsm().PauseGame();
    s.gsm().ResumeGame();
    EXPECT_FALSE(s.gsm().timeCheck);
    // Longer than the 2 s on the clock but shorter than the 3 s before the death report falls due,
    // so a fail screen seen here could only come from the clock.
    s.Seconds(2.5);
    EXPECT_FALSE(s.Shown("TimesUp"));
    EXPECT_FALSE(s.Shown("FailScreen"));
  }
}

TEST(Messages, AnEarlierHideAlsoHidesTheNextMessage) {
  MissionScene s;
  MissionScene::Choose(1, 1);
  s.Load();
  s.gsm().SetObjectiveInGameplay("first", 2);
  EXPECT_TRUE(s.Shown("GameplayMessage"));
  s.Seconds(1);
  s.gsm().SetObjectiveInGameplay("second", 2);
  EXPECT_EQ(s.TextOf("GameplayMessage"), "second");
  // The first hide is due 2 s after the first message, which is only 1 s after the second one; at
  // 2.05 s it clears whatever text is up.
  s.Seconds(1.05);
  EXPECT_FALSE(s.Shown("GameplayMessage")) << "hidden when the first message's delay ran out";
  EXPECT_EQ(s.TextOf("GameplayMessage"), "");
  // Goes past 3 s, when the second hide is due. Without this wait that hide would also take down
  // the next message, which is given no delay and has to stay.
  s.Seconds(1);  // the second message's own hide falls due too
  s.gsm().SetObjectiveInGameplay("stays");
  s.Seconds(5);
  EXPECT_TRUE(s.Shown("GameplayMessage"));
}

TEST(SoundAndMusic, SwitchesFollowTheProfileAndTurningSoundOffSilencesItsOwnClick) {
  MissionScene s;
  MissionScene::Choose(1, 1);
  // Set before Load, because the switches take their state from the profile while the mission is
  // being set up.
  PlayerRecordsManager::SetAmbientMusic(0);
  s.Load();
  EXPECT_TRUE(s.Find("SoundToggle").GetComponent<engine::Toggle>()->isOn());
  EXPECT_FALSE(s.Find("MusicToggle").GetComponent<engine::Toggle>()->isOn());
  EXPECT_TRUE(s.Shown("ButtonAudio"));
  EXPECT_FALSE(s.Shown("Music"));

  auto& clicks = *s.Find("ButtonAudio").GetComponent<engine::AudioSource>();
  // The toggle is changed first and the handler called after it, since the handler works from the
  // toggle's new state.
  s.Find("MusicToggle").GetComponent<engine::Toggle>()->SetIsOn(true);
  s.gsm().Set_AmbientMusic();
  // Music switched on is stored as 3, not 1; off is 0.
  EXPECT_EQ(PlayerRecordsManager::GetAmbientMusic(), 3);
  EXPECT_TRUE(s.Shown("Music"));
  EXPECT_EQ(clicks.played().size(), 1u);

  s.Find("SoundToggle").GetComponent<engine::Toggle>()->SetIsOn(false);
  s.gsm().Set_AmbientSound();
  EXPECT_EQ(PlayerRecordsManager::GetAmbientSound(), 0);
  EXPECT_FALSE(s.Shown("ButtonAudio"));
  EXPECT_EQ(clicks.played().size(), 1u) << "the click's source was switched off first";
}

TEST(Controls, ShowHideAndToggleTargets) {
  MissionScene s;
  MissionScene::Choose(1, 1);
  s.Load();
  GameObject& panel = s.Find("RateScreen");
  s.gsm().SetTrue(panel);
  EXPECT_TRUE(panel.activeSelf());
  s.gsm().ToggleObject(panel);
  EXPECT_FALSE(panel.activeSelf());
  // The second toggle shows the panel again, so that SetFalse has something to hide.
  s.gsm().ToggleObject(panel);
  s.gsm().SetFalse(panel);
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
