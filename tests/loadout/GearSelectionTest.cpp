// Where the weapon panel differs from the shop both panels share: a toggle per weapon, two
// weapons owned from the start, skins, and choosing without leaving.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "loadout/GearSelection.h"
#include "loadout/MenuScene.h"

using testing::ElementsAre;

namespace {

// Drives the weapon panel through the shared menu scene and counts each run of a toggle's value
// handler, so a test can tell a switch made by code from one that notifies listeners. The tests
// step through the weapons from index 0 and read toggles, models, displays and the stored gun.
class GearScene : public loadout_test::MenuScene<GearSelection> {
 public:
  GearScene() {
    for (auto* toggle : toggles) toggle->onValueChanged.AddListener([this](bool) { ++toggleHandlerRuns; });
  }
  int toggleHandlerRuns = 0;
};

TEST(GearSelectionTest, EachViewSwitchesItsToggleOnAndWeaponOneComesOwned) {
  GearScene scene;
  scene.Open();
  GearSelection& p = *scene.panel;
  EXPECT_TRUE(scene.toggles[0]->isOn());
  p.NextCharacter();
  EXPECT_EQ(scene.LockState(), "owned") << "weapon 1 comes with a fresh profile";
  EXPECT_TRUE(scene.toggles[1]->isOn());
  p.NextCharacter();
  // Weapon 2 costs 400 in the fixture and nothing has unlocked it.
  EXPECT_EQ(scene.LockState(), "for sale");
  EXPECT_TRUE(scene.toggles[2]->isOn());
  EXPECT_EQ(scene.toggleHandlerRuns, 0) << "toggles switched from code run no handlers";
}

TEST(GearSelectionTest, SelectSkinHidesTheInformationDisplayAndKeepsTheModel) {
  GearScene scene;
  scene.Open();
  scene.panel->SelectCharacterByIndex(2);
  // Skin 7 lies beyond the six weapon indices, yet weapon 2's model stays up, so the skin number
  // does not pick the model.
  scene.panel->SelectSkin(7);
  EXPECT_THAT(scene.ShownModels(), ElementsAre(2));
  EXPECT_THAT(scene.ShownDisplays(), ElementsAre());
  // Stepping from weapon 2 to 3 brings the displays back.
  scene.panel->NextCharacter();
  EXPECT_THAT(scene.ShownDisplays(), ElementsAre(3));
}

TEST(GearSelectionTest, ChoosingStoresAtOnceAndStaysUntilBack) {
  GearScene scene;
  // Gives the panel the screen that GoToPreviousScreen shows at the end.
  scene.panel->TakeMyReference(*scene.previousScreen);
  scene.Open();
  scene.panel->NextCharacter();
  scene.panel->SelectCharacter();
  EXPECT_EQ(PlayerRecordsManager::GetCurrentlySelectedGun(), 1);
  EXPECT_TRUE(scene.panelObject->activeSelf());
  scene.panel->GoToPreviousScreen();
  EXPECT_FALSE(scene.panelObject->activeSelf());
  EXPECT_TRUE(scene.previousScreen->activeSelf());
}

}  // namespace
