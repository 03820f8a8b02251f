// The authored gameplay scene's result screens as a player meets them: the failed screen's
// countdown ring over its skip offer, and the rate prompt putting itself away.

#include <gtest/gtest.h>

#include <string>

#include "content/InstallGame.h"
#include "mission/GameStateManager.h"
#include "mission/HideSceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"
#include "profile/PlayerRecordsManager.h"

namespace content {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Every test begins inside mission 1 of story one with the briefing already closed, ready for the
// mission to be ended one way or another.
class ResultScreens : public testing::Test {
 protected:
  engine::Engine e;

  // The chosen story and mission are recorded before the scene loads, since the scene is to start
  // on that mission. OkButton waits for the frames that let the manager set itself up.
  ResultScreens() {
    InstallGame(e, Options{});
    PlayerRecordsManager::SetSMap(1);
    PlayerRecordsManager::SetCurrentLevelOfStoryOne(1);
    PlayerRecordsManager::SetLevelsOfStory_One(1);
    e.LoadScene("StoryOne_Levels");
    Frames(3);
    GameStateManager::instance->OkButton();
    Frames(2);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) e.Frame(kStep);
  }
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* found = e.activeScene().Find(name);
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
  }
  bool Shown(const std::string& name) { return Find(name).activeInHierarchy(); }
  engine::Image& Ring() { return *Find("Countdown").GetComponent<engine::Image>(); }
  engine::Button& ButtonOf(const std::string& name) { return *Find(name).GetComponent<engine::Button>(); }
};

TEST_F(ResultScreens, AfterATimeOutTheRingEmptiesInFiveSecondsAndWithdrawsTheSkipOffer) {
  GameStateManager::instance->TimeFailed();
  Frames(1);
  ASSERT_TRUE(Shown("LevelFailed"));
  EXPECT_TRUE(Shown("Countdown"));
  // One frame of a five-second countdown has gone: 1 - (1/60)/5 is about 0.9967.
  EXPECT_NEAR(Ring().fillAmount(), 1.0f - kStep / 5, 1e-4f);
  Frames(60 * 4);
  // 241 frames have now run, about 4.017 s, which leaves 0.2 - 0.0033, or about 0.1967. The
  // tolerance is wider than before because rounding adds up over the steps.
  EXPECT_NEAR(Ring().fillAmount(), 0.2f - kStep / 5, 1e-3f);
  EXPECT_TRUE(Shown("SkipLevel"));
  // Brings the total to 303 frames, or 5.05 s, just past the end of the countdown.
  Frames(60 + 2);
  EXPECT_FLOAT_EQ(Ring().fillAmount(), 0.0f);
  EXPECT_FALSE(Shown("SkipLevel")) << "the offer went with the ring";
  EXPECT_TRUE(Shown("LevelFailed"));
}

TEST_F(ResultScreens, BehindADeathTheRingStandsStillAndTakingTheOfferHaltsIt) {
  GameStateManager::instance->LevelFailed();
  // Ten seconds of frames is twice what emptied the ring after a time-out, so a ring that ran at
  // normal speed here would be long gone.
  Frames(60 * 10);
  ASSERT_TRUE(Shown("LevelFailed"));
  EXPECT_GT(Ring().fillAmount(), 0.999f) << "game time is all but frozen on the failed screen";
  EXPECT_TRUE(Shown("SkipLevel"));

  ASSERT_TRUE(ButtonOf("Skip mission").Press());  // no network has a video here
  Frames(1);
  EXPECT_FALSE(Shown("Countdown"));
  // Halting the countdown hides the ring and leaves it full, not frozen part of the way round.
  EXPECT_FLOAT_EQ(Ring().fillAmount(), 1.0f);
}

TEST_F(ResultScreens, TheRatePromptPutsItselfAwayWhicheverWayThePlayerAnswers) {
  // All the answers share one scene, so each pass has to show the prompt again after the last one
  // put it away.
  for (const std::string answer : {"No", "Later", "Never"}) {
    SCOPED_TRACE(answer);
    engine::GameObject& prompt = Find("RatePrompt");
    ASSERT_NE(prompt.GetComponent<HideSceneObject>(), nullptr) << "its buttons' target";
    prompt.SetActive(true);
    // The "No" button sits on the first screen and the other two on the second. Only the screen
    // that holds the answer is shown, as the player would see it.
    Find("LikeScreen").SetActive(answer == "No");
    Find("RateScreen").SetActive(answer != "No");
    Frames(1);
    ASSERT_TRUE(ButtonOf(answer).Press());
    EXPECT_FALSE(prompt.activeSelf());
  }
}

}  // namespace
}  // namespace content
