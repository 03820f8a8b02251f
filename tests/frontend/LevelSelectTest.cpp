// Mission selection: locks, pages, what is stored before the gameplay scene loads,
// the difficulty screen and free coins.

#include <string>

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "FrontendMenuScene.h"

namespace {

using frontend_test::Clicks;

// Drives the mission selection screen through its public calls and its widgets, and compares the
// stored profile, the visible pages and the loaded scene. A test first writes the profile values
// it needs, then calls Open(), because locks, toggles and cash text are taken from the profile on
// entry. Choices made afterwards write back to the profile before any scene load, so the stored
// mission can be checked at once while LoadedScene() has to run frames.
class LevelSelectTest : public frontend_test::MenuSceneTest {
 protected:
  void Open() {
    levelSelectObject.SetActive(true);
    Run(1);
  }
  // Runs until the gameplay scene replaced the menu; empty when nothing loaded.
  std::string LoadedScene() {
    // The starting scene is called Untitled, so a changed name means the load finished. The limit
    // of 20 frames ends the wait when no load was started, and the empty string then reports that.
    for (int i = 0; i < 20 && engine.activeScene().name() == "Untitled"; ++i) Run(1);
    return engine.activeScene().name() == "Untitled" ? "" : engine.activeScene().name();
  }
  // Reads the lock state from the lock child and checks that the button and its image agree with
  // it. The lock is child 1 in story one and child 0 in story two, so 1 - lockChild picks the
  // other child, which must stay visible either way.
  static bool Locked(engine::GameObject& button, int lockChild) {
    const bool lockShown = button.GetChild(lockChild).activeSelf();
    const bool pressable = button.GetComponent<engine::Button>()->interactable;
    const bool imageOn = button.GetComponent<engine::Image>()->enabled();
    EXPECT_EQ(lockShown, !pressable) << button.name;
    EXPECT_EQ(lockShown, !imageOn) << button.name;
    EXPECT_TRUE(button.GetChild(1 - lockChild).activeSelf()) << button.name << ": the other child is not the lock";
    return lockShown;
  }
};

struct LockCase {
  int unlocked;
  int open;  // buttons expected unlocked (of 4)
};

class Locks : public LevelSelectTest, public testing::WithParamInterface<LockCase> {};

// A button is locked when its zero-based index reaches the open count. With 3 missions unlocked,
// buttons 0 to 2 are playable and button 3 is locked.
TEST_P(Locks, ExactlyTheUnlockedMissionsArePlayable) {
  Prm::SetLevelsOfStory_One(GetParam().unlocked);
  Prm::SetLevelsOfStory_Two(GetParam().unlocked);
  Open();
  for (int i = 0; i < kButtonsPerStory; ++i) {
    EXPECT_EQ(Locked(*storyOneButtons[i], 1), i >= GetParam().open) << "story one, button " << i;
    EXPECT_EQ(Locked(*storyTwoButtons[i], 0), i >= GetParam().open) << "story two, button " << i;
  }
}

// The outer cases go past both ends: -2 opens no button, and 9 opens just the 4 that exist.
INSTANTIATE_TEST_SUITE_P(UnlockedCounts, Locks,
                         testing::Values(LockCase{-2, 0}, LockCase{0, 0}, LockCase{1, 1}, LockCase{3, 3},
                                         LockCase{4, 4}, LockCase{9, 4}),
                         testing_support::CaseNumber());

TEST_F(LevelSelectTest, EntryShowsTheModePageAndTheTopBar) {
  Prm::SetCash(42);
  // Left on before entry, so the test shows that entering hides a story page and does not merely
  // find it hidden.
  storyOnePage.SetActive(true);
  Open();
  EXPECT_TRUE(modePage.activeSelf());
  EXPECT_FALSE(storyOnePage.activeSelf());
  EXPECT_FALSE(storyTwoPage.activeSelf());
  EXPECT_FALSE(difficultyScreen.activeSelf());
  EXPECT_EQ(cashText.text, "42");
}

struct DifficultyCase {
  int stored;
  int on;  // index of the toggle switched on, -1 for none
};

class StoredDifficulty : public LevelSelectTest, public testing::WithParamInterface<DifficultyCase> {};

// The stored value is the toggle's index, so 2 switches on hard. The values 4 and -1 match no
// toggle: all four stay off, and the stored value is kept as it was.
TEST_P(StoredDifficulty, SwitchesItsToggleOnWithoutCountingAsAChoice) {
  Prm::SetGameDifficulty(GetParam().stored);
  Open();
  difficultyScreen.SetActive(true);
  levels.ActiveDifficultyScreen();
  engine::Toggle* toggles[] = {&easy, &medium, &hard, &impossible};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(toggles[i]->isOn(), i == GetParam().on) << i;
  EXPECT_EQ(Prm::GetGameDifficulty(), GetParam().stored);
  EXPECT_EQ(Clicks(levelClick), 1);  // the preparing control's own click only
  EXPECT_TRUE(easy.interactable);    // no difficulty routine started
  EXPECT_TRUE(difficultyScreen.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Values, StoredDifficulty,
                         testing::Values(DifficultyCase{0, 0}, DifficultyCase{1, 1}, DifficultyCase{2, 2},
                                         DifficultyCase{3, 3}, DifficultyCase{4, -1}, DifficultyCase{-1, -1}),
                         testing_support::CaseNumber());

TEST_F(LevelSelectTest, SurvivalStoresMapModeAndMissionElevenAndLoadsStoryOne) {
  Open();
  levels.SetGameMode(1);
  EXPECT_EQ(Prm::GetMap(), 1);
  EXPECT_EQ(Prm::GetGameMode(), 1);
  EXPECT_EQ(Prm::GetCurrentLevelOfStoryOne(), 11);
  EXPECT_EQ(Clicks(levelClick), 2);
  EXPECT_TRUE(modePage.activeSelf());
  EXPECT_FALSE(storyOnePage.activeSelf());
  EXPECT_TRUE(loadingOverlay.activeSelf());
  // Checked before any frame runs: the overlay and its first percentage must appear in the same
  // call that starts the load.
  EXPECT_EQ(loadingText.text, "0%");
  EXPECT_EQ(LoadedScene(), "StoryOne_Levels");
}

TEST_F(LevelSelectTest, StoryModeLeadsToStoryOneAndTheMapSwitchesPages) {
  Open();
  levels.SetGameMode(0);
  EXPECT_EQ(Prm::GetMap(), 1);
  EXPECT_EQ(Prm::GetGameMode(), 0);
  EXPECT_FALSE(modePage.activeSelf());
  EXPECT_TRUE(storyOnePage.activeSelf());
  difficultyScreen.SetActive(true);
  levels.SetMap(2);
  EXPECT_TRUE(storyTwoPage.activeSelf());
  EXPECT_FALSE(storyOnePage.activeSelf());
  EXPECT_FALSE(difficultyScreen.activeSelf());
  // A map number without a page is still stored, but the page shown before it stays, here story
  // two.
  levels.SetMap(7);
  EXPECT_EQ(Prm::GetMap(), 7);
  EXPECT_TRUE(storyTwoPage.activeSelf());
  EXPECT_FALSE(storyOnePage.activeSelf());
  EXPECT_EQ(Clicks(levelClick), 3);
}

TEST_F(LevelSelectTest, LoadLevelWithNoStoryChosenOnlyClicks) {
  Prm::SetSMap(0);
  Open();
  levels.LoadLevel(2);
  EXPECT_EQ(Clicks(levelClick), 1);
  EXPECT_EQ(Prm::GetCurrentLevelOfStoryOne(), 0);
  EXPECT_EQ(Prm::GetCurrentLevelOfStoryTwo(), 0);
  EXPECT_FALSE(loadingOverlay.activeSelf());
  // Uses up the full wait, which also rules out a load that would start some frames later.
  EXPECT_EQ(LoadedScene(), "");
}

TEST_F(LevelSelectTest, StoryTwoMissionButtonStoresItsMissionAndLoadsStoryTwo) {
  Prm::SetLevelsOfStory_Two(4);
  Open();
  levels.SetMap(2);
  // Mission numbers start at 1 and button indexes at 0, so button 2 plays mission 3. Four unlocked
  // missions keep this button pressable; a locked one is not interactable.
  storyTwoButtons[2]->GetComponent<engine::Button>()->onClick.AddListener([this] { levels.LoadLevel(3); });
  ASSERT_TRUE(storyTwoButtons[2]->GetComponent<engine::Button>()->Press());
  EXPECT_EQ(Prm::GetCurrentLevelOfStoryTwo(), 3);
  EXPECT_EQ(Prm::GetCurrentLevelOfStoryOne(), 0);
  EXPECT_EQ(LoadedScene(), "StoryTwo_Levels");
}

TEST_F(LevelSelectTest, PlayLevelBeforeAnyChoicePlaysStoryOneMissionOne) {
  // Story two is stored on purpose: PlayLevel must not take its story from the profile when
  // nothing was chosen on this screen.
  Prm::SetSMap(2);
  Open();
  levels.PlayLevel();
  EXPECT_EQ(Prm::GetCurrentLevelOfStoryOne(), 1);
  EXPECT_EQ(Prm::GetCurrentLevelOfStoryTwo(), 0);
  EXPECT_EQ(Clicks(levelClick), 0);
  EXPECT_EQ(LoadedScene(), "StoryOne_Levels");
}

TEST_F(LevelSelectTest, DifficultyChoiceLocksTheTogglesForSixTenthsThenShowsTheStoryPage) {
  Prm::SetGameDifficulty(1);
  Prm::SetSMap(2);
  Open();
  // The test swaps the pages by hand, since it starts at the difficulty screen without going
  // through a mode choice.
  modePage.SetActive(false);
  difficultyScreen.SetActive(true);
  ASSERT_TRUE(hard.UserSet(true));
  EXPECT_EQ(Prm::GetGameDifficulty(), 2);
  EXPECT_FALSE(medium.isOn());
  EXPECT_FALSE(easy.interactable || medium.interactable || hard.interactable || impossible.interactable);
  EXPECT_FALSE(impossible.UserSet(true));  // no second choice while waiting
  // The two runs bracket the 0.6 second wait: at 0.55 the screen is still open, and at 0.65 it has
  // closed.
  RunFor(0.55);
  EXPECT_TRUE(difficultyScreen.activeSelf());
  EXPECT_FALSE(storyTwoPage.activeSelf());
  RunFor(0.1);
  EXPECT_FALSE(difficultyScreen.activeSelf());
  EXPECT_TRUE(storyTwoPage.activeSelf());
  EXPECT_FALSE(storyOnePage.activeSelf());
  EXPECT_TRUE(easy.interactable && medium.interactable && hard.interactable && impossible.interactable);
  EXPECT_EQ(Prm::GetGameDifficulty(), 2);
  EXPECT_EQ(Clicks(levelClick), 1);
}

// A player who confirms the difficulty already chosen expects the screen to close as for any
// choice, and never to be left with no difficulty on.
TEST_F(LevelSelectTest, PressingTheChosenDifficultyKeepsItAndStillCloses) {
  // Pressing a toggle that is on can arrive as off or as on. Both must end with medium on, one
  // click and the same delayed close.
  for (const bool pressedOn : {false, true}) {
    SCOPED_TRACE(pressedOn ? "pressed as on" : "pressed as off");
    Prm::SetGameDifficulty(1);
    Prm::SetSMap(1);
    Open();
    modePage.SetActive(false);
    difficultyScreen.SetActive(true);
    // The click source keeps its history across both passes, so each pass counts from its own
    // starting value.
    const int clicksBefore = Clicks(levelClick);
    ASSERT_TRUE(medium.isOn());
    ASSERT_TRUE(medium.UserSet(pressedOn));
    EXPECT_TRUE(medium.isOn());
    EXPECT_EQ(Prm::GetGameDifficulty(), 1);
    EXPECT_EQ(Clicks(levelClick) - clicksBefore, 1);
    RunFor(0.65);
    EXPECT_FALSE(difficultyScreen.activeSelf());
    EXPECT_TRUE(storyOnePage.activeSelf());
    // Leaving the screen makes the next pass enter it again and read the profile afresh.
    levelSelectObject.SetActive(false);
    Run(1);
  }
}

TEST_F(LevelSelectTest, LeavingDuringTheDifficultyWaitLeavesTheTogglesUsable) {
  Prm::SetSMap(1);
  Open();
  difficultyScreen.SetActive(true);
  ASSERT_TRUE(hard.UserSet(true));
  RunFor(0.3);
  // Switches the screen off halfway through the 0.6 second wait, when the toggles are still
  // locked. They must be usable on return without a frame having run, and the choice stored at the
  // press is kept.
  levelSelectObject.SetActive(false);
  RunFor(1.0);
  levelSelectObject.SetActive(true);
  EXPECT_TRUE(easy.interactable && medium.interactable && hard.interactable && impossible.interactable);
  EXPECT_EQ(Prm::GetGameDifficulty(), 2);
}

TEST_F(LevelSelectTest, FreeCoinsWithoutAnAdsManagerSaysNoVideoAndPaysNothing) {
  Open();
  levels.GetFreeCoins();
  EXPECT_EQ(Clicks(levelClick), 1);
  EXPECT_EQ(infoText.text, "No video found! Try again later.");
  EXPECT_EQ(Prm::GetCash(), 0);
}

TEST_F(LevelSelectTest, RewardFlagRaisedWhileInactiveIsPaidOnceWhenNextActive) {
  AdsManager& ads = IdleAdsManager();
  ads.levelSelectionReward = true;
  // The screen is still inactive, so these frames must neither pay nor lose the reward; the flag
  // waits for the frame run by Open().
  Run(5);
  EXPECT_EQ(Prm::GetCash(), 0);
  Open();
  EXPECT_FALSE(ads.levelSelectionReward);
  EXPECT_EQ(Prm::GetCash(), 50);
  EXPECT_EQ(infoText.text, "You received coins 50 cash");
  EXPECT_EQ(cashText.text, "50");
  Run(5);
  EXPECT_EQ(Prm::GetCash(), 50);
  levels.NoLevelSelectReward();  // a skipped Quill video
  EXPECT_EQ(infoText.text, "No video found! Try again later.");
}

TEST_F(LevelSelectTest, WeaponSelectionReturnsToTheModePage) {
  Open();
  levels.SetGameMode(0);
  ASSERT_TRUE(storyOnePage.activeSelf());
  levels.CharacterSelection();
  EXPECT_FALSE(levelSelectObject.activeSelf());
  EXPECT_TRUE(weaponPanelObject.activeSelf());
  ASSERT_EQ(weaponPanel.previousScreen.get(), &levelSelectObject);
  // No frame runs after this call, so the return to the mode page has to happen on activation
  // itself. The story page left open earlier must not survive the round trip.
  weaponPanel.GoToPreviousScreen();
  EXPECT_TRUE(levelSelectObject.activeSelf());
  EXPECT_TRUE(modePage.activeSelf());
  EXPECT_FALSE(storyOnePage.activeSelf());
}

}  // namespace
