// The weapon panel in a small menu scene: where it differs from the character panel
// (toggles, five bars with gaps in the table, skins, choosing without leaving) and the
// shared paths it must keep (ends of the list, buying, free cash, the showcase).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "loadout/GearSelection.h"
#include "loadout/MenuScene.h"
#include "support/FailingWriteStore.h"

using loadout_test::MenuScene;
using testing::ElementsAre;

namespace {

const std::vector<std::int32_t> kPrices{0, 0, 400, 600, 900, 1500};

class GearScene : public MenuScene<GearSelection> {
 public:
  explicit GearScene(std::int32_t cash = 0) : MenuScene(kPrices, 5, cash) {
    GearSelection& p = *panel;
    for (size_t i = 0; i < models.size(); ++i) {
      p.guns.emplace_back(models[i]);
      p.gunsInfo.emplace_back(displays[i]);
      p.gunsToggle.emplace_back(toggles[i]);
      toggles[i]->onValueChanged.AddListener([this](bool) { ++toggleHandlerRuns; });
    }
    p.gunCamera = cameraRecipe;
    p.gunCameraIns = *camSpawn;
    p.gunCameraViewPos = *viewPos;
    p.gunPriceText = *priceText;
    p.damageImg = *bars[0];
    p.accuracyImg = *bars[1];
    p.fireRateImg = *bars[2];
    p.rangeImg = *bars[3];
    p.ammoImg = *bars[4];
  }
  int toggleHandlerRuns = 0;
};

TEST(GearSelectionTest, FreshProfileOpensOnWeaponZeroWithItsToggleOn) {
  GearScene scene;
  scene.Open();
  GearSelection& p = *scene.panel;
  EXPECT_EQ(p.currentGunIndex, 0);
  EXPECT_THAT(scene.ShownModels(), ElementsAre(0));
  EXPECT_THAT(scene.ShownDisplays(), ElementsAre(0));
  EXPECT_TRUE(scene.toggles[0]->isOn());
  EXPECT_EQ(scene.LockState(), "owned");
  EXPECT_THAT(scene.Fills(), ElementsAre(0.7f, 0.75f, 0.4f, 0.4f, 0.4f));
  EXPECT_TRUE(scene.rotHand->activeSelf());
  ASSERT_TRUE(p.cam);
  EXPECT_EQ(p.cam->GetComponent<kits::OrbitCamera>()->target.get(), scene.viewPos);

  p.NextCharacter();
  EXPECT_EQ(scene.LockState(), "owned") << "weapon 1 comes with a fresh profile";
  EXPECT_TRUE(scene.toggles[1]->isOn());
  p.NextCharacter();
  EXPECT_EQ(scene.LockState(), "for sale");
  EXPECT_EQ(scene.priceText->text, "400");
  EXPECT_THAT(scene.ShownDisplays(), ElementsAre(2));
  EXPECT_EQ(scene.toggleHandlerRuns, 0) << "toggles switched from code run no handlers";
}

TEST(GearSelectionTest, BrowsingStopsAtBothEnds) {
  GearScene scene;
  scene.Open();
  GearSelection& p = *scene.panel;
  p.PreviousCharacter();
  EXPECT_EQ(p.currentGunIndex, 0);
  p.SelectCharacterByIndex(5);
  engine::Ref<engine::GameObject> oldCamera = p.cam;
  p.NextCharacter();
  EXPECT_EQ(p.currentGunIndex, 5);
  EXPECT_THAT(scene.ShownModels(), ElementsAre(5));
  EXPECT_NE(p.cam, oldCamera);
  EXPECT_EQ(scene.clicks(), 3);
}

TEST(GearSelectionTest, WeaponsWithoutAStatRowKeepTheBars) {
  struct Case {
    int from, to;
    std::vector<float> fills;
  };
  const Case cases[] = {
      {2, 3, {0.5f, 0.6f, 0.6f, 0.6f, 0.7f}},   // weapon 3 has no row
      {0, 4, {0.65f, 0.4f, 1.0f, 0.8f, 1.0f}},  // full fire rate and ammunition
      {5, 6, {1.0f, 1.0f, 1.0f, 0.3f, 0.2f}},   // past the table
      {1, -1, {0.4f, 0.5f, 0.55f, 0.5f, 0.6f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    GearScene scene;
    scene.Open();
    scene.panel->SetCharacterStats(c.from);
    scene.panel->SetCharacterStats(c.to);
    EXPECT_EQ(scene.Fills(), c.fills);
  }
}

TEST(GearSelectionTest, SelectSkinHidesTheInformationDisplayAndKeepsTheModel) {
  GearScene scene;
  scene.Open();
  scene.panel->SelectCharacterByIndex(2);
  scene.panel->SelectSkin(7);
  EXPECT_THAT(scene.ShownModels(), ElementsAre(2));
  EXPECT_THAT(scene.ShownDisplays(), ElementsAre());
  scene.panel->NextCharacter();
  EXPECT_THAT(scene.ShownDisplays(), ElementsAre(3));
}

TEST(GearSelectionTest, ChoosingStoresAtOnceAndStaysUntilBack) {
  GearScene scene;
  scene.panel->TakeMyReference(*scene.previousScreen);
  scene.Open();
  scene.panel->NextCharacter();
  scene.panel->SelectCharacter();
  EXPECT_EQ(PlayerRecordsManager::GetCurrentlySelectedGun(), 1);
  EXPECT_TRUE(scene.panelObject->activeSelf());
  scene.panel->GoToPreviousScreen();
  EXPECT_FALSE(scene.panelObject->activeSelf());
  EXPECT_TRUE(scene.previousScreen->activeSelf());

  PlayerRecordsManager::SetCurrentlySelectedGun(42);
  scene.previousScreen->SetActive(false);
  scene.Open();
  EXPECT_EQ(scene.panel->currentGunIndex, 0);
  EXPECT_TRUE(scene.engine.log().Contains("Stored weapon index 42 is not on this screen; showing weapon 0"));
}

TEST(GearSelectionTest, BuyingWithExactCashSucceedsAndWithOneLessOpensTheDialog) {
  for (const std::int32_t cash : {400, 399}) {
    SCOPED_TRACE(cash);
    const bool affordable = cash == 400;
    GearScene scene(cash);
    scene.Open();
    scene.panel->SelectCharacterByIndex(2);
    scene.panel->BuyCharacter();
    EXPECT_EQ(PlayerRecordsManager::GetCash(), affordable ? 0 : cash);
    EXPECT_EQ(PlayerRecordsManager::IsFlagSet(PlayerRecordsManager::GetUnlockGun(2)), affordable);
    EXPECT_EQ(scene.LockState(), affordable ? "owned" : "for sale");
    EXPECT_EQ(scene.needCash->activeSelf(), !affordable);
    EXPECT_EQ(scene.engine.device().vibrations, affordable ? 0 : 1);
  }
}

TEST(GearSelectionTest, AWeaponIsNotOwnedUnlessItsPriceIsPaid) {
  GearScene scene(400);
  scene.Open();
  scene.panel->SelectCharacterByIndex(2);
  testing_support::FailWritesOf(scene.engine, "Cash").armed = true;
  EXPECT_THROW(scene.panel->BuyCharacter(), engine::StoreError);
  EXPECT_FALSE(PlayerRecordsManager::IsFlagSet(PlayerRecordsManager::GetUnlockGun(2)));
  EXPECT_EQ(PlayerRecordsManager::GetCash(), 400);
}

TEST(GearSelectionTest, RewardFlagRaisedWhileClosedIsPaidWhenThePanelIsNextActive) {
  GearScene scene;
  AdsManager& ads = scene.IdleAdsManager();
  ads.gunSelectionReward = true;
  ads.characterSelectionReward = true;
  scene.Run(0.5f);
  EXPECT_EQ(PlayerRecordsManager::GetCash(), 0);
  scene.Open();
  EXPECT_FALSE(ads.gunSelectionReward);
  EXPECT_TRUE(ads.characterSelectionReward) << "the other panel's flag is left alone";
  EXPECT_EQ(PlayerRecordsManager::GetCash(), 50);
  EXPECT_EQ(scene.infoText->text, "You received coins 50 cash");
  EXPECT_EQ(scene.cashText->text, "50");
}

TEST(GearSelectionTest, FreeCoinsWithoutAnAdsManagerSaysNoVideo) {
  GearScene scene(10);
  scene.Open();
  scene.needCash->SetActive(true);
  scene.panel->GetFreeCoins();
  EXPECT_EQ(scene.clicks(), 1);
  EXPECT_FALSE(scene.needCash->activeSelf());
  EXPECT_EQ(scene.infoText->text, "No video found! Try again later.");
  EXPECT_EQ(PlayerRecordsManager::GetCash(), 10);
}

TEST(GearSelectionTest, ShowcaseGreetsByNameVisitsEveryWeaponAndUnlocksOnWeaponZero) {
  GearScene scene;
  PlayerRecordsManager::SetPlayerName("Ace");
  PlayerRecordsManager::SetCurrentlySelectedGun(1);
  scene.Open();
  GearSelection& p = *scene.panel;
  p.ForTurorial();
  EXPECT_FALSE(scene.menuButton->interactable);
  EXPECT_FALSE(scene.buyObject->GetComponent<engine::Button>()->interactable);
  scene.Run(6 * 1.5f - 0.25f);
  EXPECT_EQ(p.currentGunIndex, 5);
  EXPECT_TRUE(scene.toggles[5]->isOn());
  EXPECT_FALSE(scene.menuButton->interactable);
  EXPECT_EQ(scene.guideLabel->text, "Ace ! Here you can Grab your favourite Weapon");
  scene.Run(0.5f);
  EXPECT_EQ(p.currentGunIndex, 0) << "ends on weapon 0 whatever the stored choice";
  EXPECT_TRUE(scene.menuButton->interactable);
  EXPECT_TRUE(scene.buyObject->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(scene.guide->activeSelf());
  EXPECT_EQ(PlayerRecordsManager::GetCurrentlySelectedGun(), 1) << "the showcase chooses nothing";
}

}  // namespace
