// How a mission ends: completion and its pay-out and unlock, failure by death and by time,
// rewarded videos, survival pay-out, the four ways out and the run-wide counters.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/MissionScene.h"
#include "support/FailingWriteStore.h"
#include "platform/fps/Vitals.h"

using namespace mission_test;
using testing::ElementsAre;

namespace {

TEST(Completion, PaysUnlocksReportsAndFreezesTheGame) {
  struct Case {
    const char* what;
    // unlocked is the highest mission open before the test and unlockedAfter the one expected
    // after it, in the story chosen by map.
    int map, mission, unlocked;
    int unlockedAfter;
    int paid;
    std::vector<std::string> events;
  };
  // Only finishing the highest open mission opens another: 3 of 3 gives 4, while 2 of 5 leaves 5.
  // In these rows story one pays 100 times the mission number, so survival as mission 11 pays
  // 1100.
  const Case cases[] = {
      {"highest mission of story one", 1, 3, 3, 4, 300, {"level_start_1:3", "level_complete_1:3"}},
      {"a replay unlocks nothing", 1, 2, 5, 5, 200, {"level_start_1:2", "level_complete_1:2"}},
      {"story two", 2, 1, 1, 2, 50, {"level_start_2:1", "level_complete_2:1"}},
      {"survival skipped into the next", 1, 11, 11, 12, 1100, {"level_start_1:11", "level_complete_1:11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionScene s;
    MissionScene::Choose(c.map, c.mission, c.unlocked);
    s.Load();
    s.gsm().OkButton();
    // Pay is compared as a difference, so the balance the scene starts with does not matter.
    const int cashBefore = PlayerRecordsManager::GetCash();
    // The argument is the delay in seconds: the screen must be missing at 4.9 and there at 5.1.
    s.gsm().LevelCompleted(5);
    EXPECT_FALSE(s.gsm().timeCheck);
    s.Seconds(4.9);
    EXPECT_FALSE(s.Shown("CompletedScreen")) << "the game goes on during the victory delay";
    s.Seconds(0.2);
    EXPECT_TRUE(s.Shown("CompletedScreen"));
    EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, c.paid);
    EXPECT_EQ(s.TextOf("EarnedCash"), "Cash earned : " + std::to_string(c.paid));
    const int unlocked =
        c.map == 2 ? PlayerRecordsManager::GetLevelsOfStory_Two() : PlayerRecordsManager::GetLevelsOfStory_One();
    EXPECT_EQ(unlocked, c.unlockedAfter);
    EXPECT_EQ(s.Events(), c.events);
    // The frozen scale is tiny but not zero, and a scale of 0 would fail this comparison.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1e-7f);
    EXPECT_THAT(s.Played(), ElementsAre("win"));
    EXPECT_FALSE(s.Shown("RateScreen")) << "not at the first completion of a run";
  }
}

TEST(Completion, AnUnknownStoryStillPaysButUnlocksAndReportsNothing) {
  MissionScene s;
  MissionScene::Choose(0, 1);
  s.Load();
  s.gsm().levelCash = 70;
  // Adds 5 to the 70 set above, which gives the 75 paid below.
  s.gsm().CalculateCashForLevel(5);
  const int cashBefore = PlayerRecordsManager::GetCash();
  s.gsm().LevelCompleted(0);
  // A completion with an explicit delay, even 0, is given a frame before it is checked. The call
  // without an argument, used in the next two tests, takes effect within the call.
  s.Frames(1);
  EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, 75);
  EXPECT_EQ(PlayerRecordsManager::GetLevelsOfStory_One(), 1);
  EXPECT_TRUE(s.analytics.events().empty());
}

TEST(Completion, TheUnlockIsNotKeptWithoutThePay) {
  MissionScene s;
  auto& store = testing_support::FailWritesOf(s.e, "Cash");
  MissionScene::Choose(1, 3, 3);
  s.Load();
  s.gsm().OkButton();
  // Armed only now, so that the writes made while setting up and loading still succeed.
  store.armed = true;
  EXPECT_THROW(s.gsm().LevelCompleted(), engine::StoreError);
  // The count would read 4 if the unlock had been stored although writing the cash failed.
  EXPECT_EQ(PlayerRecordsManager::GetLevelsOfStory_One(), 3);
}

TEST(Completion, TwoReportsFallingDueTogetherCompleteOnce) {
  MissionScene s;
  MissionScene::Choose(1, 2, 2);
  s.Load();
  s.gsm().OkButton();
  const int cashBefore = PlayerRecordsManager::GetCash();
  s.gsm().LevelCompleted(1);
  // Both delays run out at the same moment, so the first completion must shut out the second. The
  // call two seconds later covers a report that arrives once everything is finished.
  s.gsm().LevelCompleted(1);
  s.Seconds(2);
  s.gsm().LevelCompleted();
  EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, 200);
  EXPECT_EQ(PlayerRecordsManager::GetLevelsOfStory_One(), 3);
  // The counter starts at 1 and goes up by one for each finish, so 2 means that a single finish
  // was counted.
  EXPECT_EQ(GameStateManager::rateScreenCounter, 2);
  EXPECT_THAT(s.Events(), ElementsAre("level_start_1:2", "level_complete_1:2"));
  EXPECT_THAT(s.Played(), ElementsAre("win"));
}

TEST(Completion, SurvivalPayoutIsThirtyAKillWithoutEventOrUnlock) {
  MissionScene s;
  MissionScene::Choose(1, 11, 11, 1);
  s.Load();
  const int cashBefore = PlayerRecordsManager::GetCash();
  // Delay first, then kills: the screen is due after 2 seconds and 4 kills at 30 each pay 120. The
  // mission's own pay of 1100 is not added.
  s.gsm().SurvivalComplete(2, 4);
  s.Seconds(1.9);
  EXPECT_FALSE(s.Shown("CompletedScreen"));
  s.Seconds(0.2);
  EXPECT_TRUE(s.Shown("CompletedScreen"));
  EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, 120);
  EXPECT_EQ(s.TextOf("EarnedCash"), "Cash earned : 120");
  EXPECT_EQ(PlayerRecordsManager::GetLevelsOfStory_One(), 11);
  EXPECT_THAT(s.Events(), ElementsAre("level_start_1:11"));
  EXPECT_EQ(GameStateManager::rateScreenCounter, 2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1e-7f);
}

TEST(Failure, DeathShowsTheFailedScreenAfterThreeSeconds) {
  MissionScene s;
  MissionScene::Choose(2, 3, 3);
  s.Load();
  s.gsm().OkButton();
  // As with completion, the argument is the delay in seconds, checked just before and just after
  // it runs out.
  s.gsm().LevelFailed(3);
  EXPECT_FALSE(s.gsm().timeCheck);
  s.Seconds(2.9);
  EXPECT_FALSE(s.Shown("FailScreen"));
  s.Seconds(0.2);
  EXPECT_TRUE(s.Shown("FailScreen"));
  EXPECT_FALSE(s.Shown("TimesUp"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1e-7f);
  // The failure is reported with story and mission, and the count of open missions stays as it
  // was.
  EXPECT_THAT(s.Events(), ElementsAre("level_start_2:3", "level_fail_2:3"));
  EXPECT_EQ(PlayerRecordsManager::GetLevelsOfStory_Two(), 3);
}

TEST(Failure, APlayerKilledByTheFrameworkFailsTheMission) {
  MissionScene s;
  MissionScene::Choose(1, 1);
  s.Load();
  // The scene builders bind the rig's death to LevelFailed(3).
  fps::Player& player = *s.e.FindFirstActive<fps::Player>();
  player.vitals->onDeath.AddListener([] { GameStateManager::instance->LevelFailed(3); });
  s.gsm().OkButton();
  // Far more than the player's hit points, so one hit kills and the death event calls LevelFailed.
  player.ApplyDamage(1000.0f, false);
  s.Seconds(3.1);
  EXPECT_TRUE(s.Shown("FailScreen"));
  EXPECT_THAT(s.Events(), ElementsAre("level_start_1:1", "level_fail_1:1"));
}

TEST(Failure, ATimeOutThenADeathFailsAgainThreeSecondsLater) {
  MissionScene s;
  MissionScene::Choose(1, 4, 4);
  // The hook has to be in place before Load, which builds the levels. With minutes at their
  // default of 0 it leaves a clock of two seconds.
  s.setup.level = [](LevelManager& level, int) { level.seconds = 2; };
  s.Load();
  s.gsm().OkButton();
  s.Seconds(2.1);
  ASSERT_TRUE(s.Shown("TimesUp"));
  // Running out of time shows its screen but leaves the game running, which is why the player can
  // still die afterwards.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The later death still runs its own three seconds: TimesUp stays until then, and only then does
  // the game freeze. The failure is reported once for both.
  s.gsm().LevelFailed(3);
  s.Seconds(2.9);
  EXPECT_TRUE(s.Shown("TimesUp"));
  s.Seconds(0.2);
  EXPECT_FALSE(s.Shown("TimesUp"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1e-7f);
  EXPECT_THAT(s.Events(), ElementsAre("level_start_1:4", "level_fail_1:4"));
}

TEST(Rewards, SkipAfterDeathCompletesAndLeavesOnlyTheCompletedScreen) {
  MissionScene s;
  MissionScene::Choose(1, 5, 5);
  s.Load();
  s.gsm().OkButton();
  s.gsm().PauseGame();
  s.gsm().ResumeGame();
  s.Find("PauseScreen").SetActive(true);  // as if the pause menu were still up
  s.gsm().LevelFailed(3);
  s.Seconds(3.1);
  const int cashBefore = PlayerRecordsManager::GetCash();
  // Skipping a failed mission counts as a full completion: mission 5 pays 500 and opens mission 6,
  // and the events hold both the failure and the completion.
  s.gsm().SkipTheLevel();
  EXPECT_EQ(s.InfoText(), "Level Completed !");
  EXPECT_EQ(PlayerRecordsManager::GetLevelsOfStory_One(), 6);
  EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, 500);
  EXPECT_THAT(s.Events(), ElementsAre("level_start_1:5", "level_fail_1:5", "level_complete_1:5"));
  // The screens are checked only after the message has been dismissed.
  s.DismissInfo();
  EXPECT_FALSE(s.Shown("FailScreen"));
  EXPECT_FALSE(s.Shown("SkipLevelPanel"));
  EXPECT_FALSE(s.Shown("ObjectiveScreen"));
  EXPECT_FALSE(s.Shown("PauseScreen"));
  EXPECT_TRUE(s.Shown("CompletedScreen"));
}

TEST(Rewards, DoublingPaysTheRewardOnceMore) {
  MissionScene s;
  MissionScene::Choose(1, 1);
  s.Load();
  // Set after Load to replace the mission's own amount, so the sums below rest on 150 alone.
  s.gsm().levelCash = 150;
  const int cashBefore = PlayerRecordsManager::GetCash();
  s.gsm().LevelCompleted(0);
  s.Frames(1);
  EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, 150);
  s.gsm().DoubleTheReward();
  EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, 300);
  EXPECT_EQ(s.TextOf("EarnedCash"), "Cash earned : 300");
  EXPECT_FALSE(s.Shown("DoubleRewardButton"));
  EXPECT_EQ(s.InfoText(), "Doubled the reward");
  // The reward was already doubled, so this call must not add another 150.
  s.gsm().DoubleTheReward();  // a second reward report
  EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, 300);
  s.DismissInfo();
  EXPECT_FALSE(s.Shown("DoubleRewardPanel"));
}

TEST(Rewards, TheFlagsOfTheAdsManagerAreAppliedDoubleFirstInOneFrame) {
  MissionScene s;
  MissionScene::Choose(1, 2, 2);
  s.AddAds();
  s.Load();
  // A base of 40 makes the two payments add up to the 80 expected below.
  s.gsm().levelCash = 40;
  s.gsm().LevelFailed(0);
  s.Frames(1);
  const int cashBefore = PlayerRecordsManager::GetCash();
  // Both flags are raised between frames, and the next frame must consume both of them.
  AdsManager::instance->doubleReward = true;
  AdsManager::instance->skipLevel = true;
  s.Frames(1);
  EXPECT_FALSE(AdsManager::instance->doubleReward);
  EXPECT_FALSE(AdsManager::instance->skipLevel);
  // The double came first, before anything was earned: it paid the base once, the skip then
  // completed and paid it again.
  EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, 80);
  // The message left on screen belongs to the skip, which shows that it was applied after the
  // double.
  EXPECT_EQ(s.InfoText(), "Level Completed !");
  EXPECT_TRUE(s.Shown("CompletedScreen"));
}

TEST(Rewards, NoVideoAnywhereSaysSoAndHidesTheOffer) {
  struct Case {
    const char* what;
    bool withAds;
    // A pointer to the method that asks for the video, so one loop covers both offers.
    void (GameStateManager::*ask)();
    const char* panel;
  };
  const Case cases[] = {
      {"double, no ads manager", false, &GameStateManager::DoubleRewardVideo, "DoubleRewardPanel"},
      {"skip, no ads manager", false, &GameStateManager::SkipLevelWatchVideo, "SkipLevelPanel"},
      {"double, no network has a video", true, &GameStateManager::DoubleRewardVideo, "DoubleRewardPanel"},
      {"skip, no network has a video", true, &GameStateManager::SkipLevelWatchVideo, "SkipLevelPanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionScene s;
    MissionScene::Choose(1, 1);
    if (c.withAds) {
      // The networks are emptied before the manager is created, so no video can have been loaded
      // during the three frames that follow.
      s.ads = std::make_unique<adsdk::NetworkSimulator>(s.e);
      for (auto network : {adsdk::Network::AdMob, adsdk::Network::Facebook, adsdk::Network::Quill})
        for (auto format : {adsdk::Format::Rewarded, adsdk::Format::Video}) s.ads->SetFill(network, format, false);
      s.e.CreateObject("AdsManager").AddComponent<AdsManager>();
      s.Frames(3);
    }
    s.Load();
    const int cashBefore = PlayerRecordsManager::GetCash();
    (s.gsm().*c.ask)();
    EXPECT_EQ(s.InfoText(), "Video Failed to load");
    // The offer panel is checked after the message is dismissed; a failed video costs and earns
    // nothing.
    s.DismissInfo();
    EXPECT_FALSE(s.Shown(c.panel));
    EXPECT_EQ(PlayerRecordsManager::GetCash(), cashBefore);
    EXPECT_FALSE(s.Shown("CompletedScreen"));
  }
}

TEST(Rewards, AnAbandonedQuillVideoSaysSoAndAWatchedOneSkips) {
  MissionScene s;
  MissionScene::Choose(1, 2, 2);
  s.ads = std::make_unique<adsdk::NetworkSimulator>(s.e);
  s.ads->SetDelay(0, 0.0);
  // Without a Facebook video the request falls to Quill, whose two possible answers are tried in
  // turn.
  s.ads->SetFill(adsdk::Network::Facebook, adsdk::Format::Rewarded, false);
  s.e.CreateObject("AdsManager").AddComponent<AdsManager>();
  s.Frames(3);
  s.Load();
  s.gsm().LevelFailed(0);
  s.Frames(1);
  s.gsm().SkipLevelWatchVideo();
  ASSERT_THAT(s.FullScreenAds(), ElementsAre("quill rewarded"));
  // Leaving the video early brings a message but no completion, and the offer can be taken up
  // again after it.
  s.ads->Answer(adsdk::AdAnswer::Skip);
  s.Frames(2);
  EXPECT_EQ(s.InfoText(), "No video found! Try again later.");
  EXPECT_FALSE(s.Shown("CompletedScreen"));
  s.DismissInfo();
  // These frames give the network time to load the next video.
  s.Frames(3);
  s.gsm().SkipLevelWatchVideo();
  ASSERT_THAT(s.FullScreenAds(), ElementsAre("quill rewarded"));
  s.ads->Answer(adsdk::AdAnswer::Watch);
  s.Frames(2);
  EXPECT_EQ(s.InfoText(), "Level Completed !");
  EXPECT_TRUE(s.Shown("CompletedScreen"));
  EXPECT_EQ(PlayerRecordsManager::GetLevelsOfStory_One(), 3);
}

class Leaving : public testing::Test {
 protected:
  MissionScene s;
  // Leaves the scene just after a completion, with the finished mission also the highest one open,
  // so the game is frozen when a control is pressed.
  void Finish(int map, int mission) {
    MissionScene::Choose(map, mission, mission);
    s.Load();
    s.gsm().LevelCompleted(0);
    s.Frames(1);
  }
};

TEST_F(Leaving, EachControlStoresItsChoiceAndLoadsItsScene) {
  struct Case {
    const char* what;
    int map, mission;
    void (GameStateManager::*control)();
    const char* scene;
    // The mission each story should have stored afterwards, and the value that tells the menus
    // what to open next. The last is checked only in rows that end in the menus.
    int storyOneMission, storyTwoMission, next;
  };
  // Next raises the mission within its own story: 3 becomes 4 in story one, 2 becomes 3 in story
  // two. After the last story mission, 10 in story one and 5 in story two, the stored mission
  // stays and the menus open with next at 3.
  const Case cases[] = {
      {"retry", 1, 3, &GameStateManager::RetryButton, "StoryOne_Levels", 3, 0, 0},
      {"next in story one", 1, 3, &GameStateManager::NextButton, "StoryOne_Levels", 4, 0, 0},
      {"next in story two", 2, 2, &GameStateManager::NextButton, "StoryOne_Levels", 0, 3, 0},
      {"next after story one's last mission: survival is no story mission", 1, 10, &GameStateManager::NextButton,
       "Menus", 10, 0, 3},
      {"next after survival, the last of story one", 1, 11, &GameStateManager::NextButton, "Menus", 11, 0, 3},
      {"next after the last of story two", 2, 5, &GameStateManager::NextButton, "Menus", 0, 5, 3},
      {"main menu", 1, 3, &GameStateManager::MainMenuButton, "Menus", 3, 0, 0},
      {"missions", 1, 3, &GameStateManager::LevelsButton, "Menus", 3, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share the fixture's one scene helper, so the records are cleared; otherwise a
    // mission stored by the previous row could pass for this one's.
    PlayerRecordsManager::SetCurrentLevelOfStoryOne(0);
    PlayerRecordsManager::SetCurrentLevelOfStoryTwo(0);
    // Stored as the opposite of what the row expects, so the check passes only if the control
    // writes the value itself.
    PlayerRecordsManager::SetNext(c.next == 3 ? 0 : 3);
    Finish(c.map, c.mission);
    // Pressed during a frame, as a player presses it: the scene changes at the frame's end.
    bool loadingShown = false;
    float timeScale = 0.0f;
    // Screen and time scale are read inside the posted call, because by the time Frames returns
    // the new scene has replaced this one.
    s.e.Post([&] {
      (s.gsm().*c.control)();
      loadingShown = s.Shown("Loading");
      timeScale = engine::Time::timeScale();
    });
    s.Frames(1);
    EXPECT_TRUE(loadingShown);
    // Finishing had frozen the game, so a scale of 1 shows that the control set it running again
    // before the scene changed.
    EXPECT_EQ(timeScale, 1.0f);
    EXPECT_EQ(s.e.activeScene().name(), c.scene);
    EXPECT_EQ(PlayerRecordsManager::GetCurrentLevelOfStoryOne(), c.storyOneMission);
    EXPECT_EQ(PlayerRecordsManager::GetCurrentLevelOfStoryTwo(), c.storyTwoMission);
    if (std::string(c.scene) == "Menus") {
      EXPECT_EQ(PlayerRecordsManager::GetNext(), c.next);
    }
  }
}

// Both counters are static, so they carry on through the scene reload that each retry causes.
TEST_F(Leaving, InterstitialsAlternateAndTheRatePromptShowsEverySecondFinishAcrossLoads) {
  MissionScene::Choose(1, 1, 1);
  s.AddAds();
  s.Load();
  std::vector<std::string> shownAds;
  std::vector<bool> ratePrompt;
  for (int finish = 1; finish <= 5; ++finish) {
    s.Frames(3);  // the networks load their next ads
    s.gsm().LevelCompleted(0);
    s.Frames(1);
    ratePrompt.push_back(s.Shown("RateScreen"));
    if (finish == 3) {
      // From here on neither network refills: the next Facebook turn falls to AdMob, and so
      // does the next Quill turn once its loaded video has been shown.
      s.ads->SetFill(adsdk::Network::Facebook, adsdk::Format::Interstitial, false);
      s.ads->SetFill(adsdk::Network::Quill, adsdk::Format::Video, false);
    }
    // Retry loads the level scene again, so the next round can finish a mission without calling
    // Load.
    s.e.Post([&] { s.gsm().RetryButton(); });
    s.Frames(1);
    auto ads = s.FullScreenAds();
    // "none" holds the place of a round without an ad, so the later entries still line up with
    // their round.
    shownAds.push_back(ads.empty() ? "none" : ads.back());
    s.CloseAds();
    s.Frames(2);
  }
  // The rate counter starts at 1 and stands at 2, 3, 4, 5 and 6 after the five finishes; the
  // prompt comes at the second and the fourth.
  EXPECT_THAT(ratePrompt, ElementsAre(false, true, false, true, false));
  EXPECT_THAT(shownAds, ElementsAre("quill video", "facebook interstitial", "quill video", "admob interstitial",
                                    "admob interstitial"));
  EXPECT_EQ(GameStateManager::rateScreenCounter, 6);
  // The turn changes with each departure, so after five of them it stands at 1, with Facebook
  // next.
  EXPECT_EQ(GameStateManager::adsCounter, 1);
}

TEST_F(Leaving, WithoutQuillOrFacebookTheInterstitialComesFromAdMobAndRatedGamesAreNotAsked) {
  MissionScene::Choose(1, 1, 1);
  // With this stored, not even the second finish, when the prompt would be due, brings it up.
  PlayerRecordsManager::SetRateGame(3);
  s.AddAds(false, false);
  s.Load();
  std::vector<std::string> shownAds;
  for (int finish = 1; finish <= 2; ++finish) {
    s.Frames(3);
    s.gsm().LevelCompleted(0);
    s.Frames(1);
    EXPECT_FALSE(s.Shown("RateScreen"));
    s.e.Post([&] { s.gsm().MainMenuButton(); });
    s.Frames(1);
    auto ads = s.FullScreenAds();
    shownAds.push_back(ads.empty() ? "none" : ads.back());
    s.CloseAds();
    // The main menu button has left the level scene, so it has to be loaded again before the next
    // finish.
    s.Load();
  }
  EXPECT_THAT(shownAds, ElementsAre("admob interstitial", "admob interstitial"));
  EXPECT_EQ(GameStateManager::adsCounter, 0);
}

TEST(Pause, EveryPauseHidesTheBannerAndShowsAnInterstitial) {
  MissionScene s;
  MissionScene::Choose(1, 1);
  s.AddAds();
  s.Load();
  s.gsm().OkButton();
  s.Frames(2);
  // Three pauses in a row all show Facebook: pausing does not take turns between networks as
  // leaving a level does.
  for (int pause = 0; pause < 3; ++pause) {
    SCOPED_TRACE(pause);
    s.gsm().PauseGame();
    EXPECT_THAT(s.FullScreenAds(), ElementsAre("facebook interstitial"));
    s.CloseAds();
    s.gsm().ResumeGame();
    s.Seconds(2);  // the next interstitial loads
  }
  s.ads->SetFill(adsdk::Network::Facebook, adsdk::Format::Interstitial, false);
  s.Seconds(2);
  // The Facebook interstitial loaded before the fill was switched off can still be shown, so this
  // pause uses it up. Only the pause after it has to fall back to AdMob.
  s.gsm().PauseGame();
  s.Frames(2);
  s.CloseAds();
  s.gsm().ResumeGame();
  s.Seconds(2);
  s.gsm().PauseGame();
  EXPECT_THAT(s.FullScreenAds(), ElementsAre("admob interstitial"));
}

}  // namespace
