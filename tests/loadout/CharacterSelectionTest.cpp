// Where the character panel differs from the shop both panels share: choosing a character
// leaves the panel, and the fifth waits for ten missions of story one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "loadout/CharacterSelection.h"
#include "loadout/MenuScene.h"

using testing::ElementsAre;

namespace {

// Drives the character panel through the shared menu scene, handing it the screen to return to as
// soon as the scene is built. Each test writes ownership and progress to the stored profile, opens
// the panel, picks a character by index and confirms it. The outcome is read from the stored
// choice and from which screens are active.
class CharacterScene : public loadout_test::MenuScene<CharacterSelection> {
 public:
  explicit CharacterScene(std::int32_t cash = 0) : MenuScene(cash) { panel->TakeMyReference(*previousScreen); }
};

TEST(CharacterSelectionTest, FifthCharacterWaitsForTenStoryOneMissions) {
  struct Case {
    int storedMission;
    bool chosen;
  };
  // The cases sit on both sides of the threshold: 9 is refused, 10 is just enough, and 11 shows
  // that going past it still counts.
  for (const Case c : {Case{9, false}, Case{10, true}, Case{11, true}}) {
    SCOPED_TRACE(c.storedMission);
    CharacterScene scene;
    // Character 4 is made owned first, so only the mission count can decide the outcome.
    PlayerRecordsManager::SetUnlockCharacter(4, PlayerRecordsManager::FlagSet);
    PlayerRecordsManager::SetCurrentLevelOfStoryOne(c.storedMission);
    scene.Open();
    CharacterSelection& p = *scene.panel;
    p.SelectCharacterByIndex(4);
    p.SelectCharacter();
    // A refused choice leaves the fresh profile's character 0 stored.
    EXPECT_EQ(PlayerRecordsManager::GetCurrentlySelectedCharacter(), c.chosen ? 4 : 0);
    EXPECT_EQ(scene.panelObject->activeSelf(), !c.chosen);
    EXPECT_EQ(scene.previousScreen->activeSelf(), c.chosen);
    EXPECT_EQ(scene.infoMenu->activeSelf(), !c.chosen);
    if (!c.chosen) {
      EXPECT_EQ(scene.infoText->text, "You need to Play 10 levels of Story 1 to play with this character.");
    }
  }
}

TEST(CharacterSelectionTest, ChoosingAnotherOwnedCharacterStoresItAndGoesBack) {
  CharacterScene scene;
  PlayerRecordsManager::SetUnlockCharacter(2, PlayerRecordsManager::FlagSet);
  scene.Open();
  scene.panel->SelectCharacterByIndex(2);
  scene.panel->SelectCharacter();
  EXPECT_EQ(PlayerRecordsManager::GetCurrentlySelectedCharacter(), 2);
  EXPECT_FALSE(scene.panelObject->activeSelf());
  EXPECT_TRUE(scene.previousScreen->activeSelf());
  EXPECT_THAT(scene.ShownModels(), ElementsAre()) << "models hide with the panel";

  // Choosing switched the previous screen on, so it is hidden again before the panel reopens.
  scene.previousScreen->SetActive(false);
  scene.Open();
  EXPECT_EQ(scene.panel->currentCharacterIndex, 2) << "reopens on the stored choice";
  EXPECT_THAT(scene.ShownModels(), ElementsAre(2));
}

}  // namespace
