// The character panel in a small menu scene: opening, browsing at both ends, the preview
// camera, buying, the fifth character's story rule, stats, free cash and the showcase.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "loadout/CharacterSelection.h"
#include "loadout/MenuScene.h"

using loadout_test::MenuScene;
using testing::ElementsAre;

namespace {

// Five characters; character 4 is the one the story rule guards.
const std::vector<std::int32_t> kPrices{0, 300, 500, 800, 1000};

class CharacterScene : public MenuScene<CharacterSelection> {
 public:
  explicit CharacterScene(std::int32_t cash = 0) : MenuScene(kPrices, 4, cash) {
    CharacterSelection& p = *panel;
    for (size_t i = 0; i < models.size(); ++i) {
      p.characters.emplace_back(models[i]);
      p.charNames.emplace_back(displays[i]);
    }
    p.charCamera = cameraRecipe;
    p.charCameraIns = *camSpawn;
    p.charCameraViewPos = *viewPos;
    p.characterPriceText = *priceText;
    p.accuracySlider = *bars[0];
    p.HealthSlider = *bars[1];
    p.damageSlider = *bars[2];
    p.armorSlider = *bars[3];
    p.TakeMyReference(*previousScreen);
  }
};

TEST(CharacterSelectionTest, FreshProfileOpensOnTheChosenCharacterWithItsCamera) {
  CharacterScene scene;
  scene.Open();
  CharacterSelection& p = *scene.panel;
  EXPECT_EQ(p.currentCharacterIndex, 0);
  EXPECT_THAT(scene.ShownModels(), ElementsAre(0));
  EXPECT_THAT(scene.ShownDisplays(), ElementsAre(0));
  EXPECT_EQ(scene.LockState(), "owned");
  EXPECT_THAT(scene.Fills(), ElementsAre(0.5f, 0.6f, 0.55f, 0.6f));
  EXPECT_TRUE(scene.rotHand->activeSelf());
  EXPECT_EQ(scene.cashText->text, "0");
  EXPECT_EQ(p.charSelectionScreen.get(), scene.panelObject);

  ASSERT_TRUE(p.cam);
  EXPECT_LT(glm::distance(p.cam->transform().position(), scene.camSpawn->transform().position()), 1e-4f)
      << "created at the spawn point";
  auto* orbit = p.cam->GetComponent<kits::OrbitCamera>();
  ASSERT_NE(orbit, nullptr);
  EXPECT_EQ(orbit->target.get(), scene.viewPos);

  p.NextCharacter();
  EXPECT_EQ(p.currentCharacterIndex, 1);
  EXPECT_THAT(scene.ShownModels(), ElementsAre(1));
  EXPECT_THAT(scene.ShownDisplays(), ElementsAre(1));
  EXPECT_EQ(scene.LockState(), "for sale");
  EXPECT_EQ(scene.priceText->text, "300");
  EXPECT_THAT(scene.Fills(), ElementsAre(0.6f, 0.7f, 0.65f, 0.7f));
}

TEST(CharacterSelectionTest, BrowsingStopsAtBothEndsYetRefreshesTheView) {
  struct Case {
    const char* what;
    int from;
    void (CharacterSelection::*move)();
    int expected;
  };
  const Case cases[] = {
      {"next on the last", 4, &CharacterSelection::NextCharacter, 4},
      {"previous on the first", 0, &CharacterSelection::PreviousCharacter, 0},
      {"next in the middle", 2, &CharacterSelection::NextCharacter, 3},
      {"previous in the middle", 2, &CharacterSelection::PreviousCharacter, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterScene scene;
    scene.Open();
    CharacterSelection& p = *scene.panel;
    p.SelectCharacterByIndex(c.from);
    scene.engine.Frame(loadout_test::kStep);
    engine::Ref<engine::GameObject> oldCamera = p.cam;
    const int clicksBefore = scene.clicks();
    scene.lockImage->SetActive(false);  // must be redrawn by the move

    (p.*c.move)();
    EXPECT_EQ(p.currentCharacterIndex, c.expected);
    EXPECT_THAT(scene.ShownModels(), ElementsAre(c.expected));
    EXPECT_EQ(scene.clicks(), clicksBefore + 1);
    EXPECT_EQ(scene.LockState(), c.expected == 0 ? "owned" : "for sale");
    EXPECT_TRUE(p.cam);
    EXPECT_NE(p.cam, oldCamera) << "a new preview camera for every view";
    scene.engine.Frame(loadout_test::kStep);
    EXPECT_FALSE(oldCamera) << "the old one is destroyed";
    EXPECT_EQ(scene.engine.FindAllActive<kits::OrbitCamera>().size(), 1u);
  }
}

TEST(CharacterSelectionTest, BuyingWithExactCashSucceedsAndWithOneLessOpensTheDialog) {
  struct Case {
    std::int32_t cash;
    bool bought;
    std::int32_t cashAfter;
  };
  for (const Case c : {Case{300, true, 0}, Case{299, false, 299}}) {
    SCOPED_TRACE(c.cash);
    CharacterScene scene(c.cash);
    scene.Open();
    CharacterSelection& p = *scene.panel;
    p.NextCharacter();
    const int clicksBefore = scene.clicks();
    p.BuyCharacter();
    EXPECT_EQ(scene.clicks(), clicksBefore + 1);
    EXPECT_EQ(PlayerRecordsManager::GetCash(), c.cashAfter);
    EXPECT_EQ(PlayerRecordsManager::IsFlagSet(PlayerRecordsManager::GetUnlockCharacter(1)), c.bought);
    EXPECT_EQ(scene.LockState(), c.bought ? "owned" : "for sale");
    EXPECT_EQ(scene.needCash->activeSelf(), !c.bought);
    EXPECT_EQ(scene.engine.device().vibrations, c.bought ? 0 : 1);
    EXPECT_EQ(scene.cashText->text, std::to_string(c.cashAfter)) << "top bar";
  }
}

TEST(CharacterSelectionTest, FifthCharacterWaitsForTenStoryOneMissions) {
  struct Case {
    int storedMission;
    bool chosen;
  };
  for (const Case c : {Case{9, false}, Case{10, true}, Case{11, true}}) {
    SCOPED_TRACE(c.storedMission);
    CharacterScene scene;
    PlayerRecordsManager::SetUnlockCharacter(4, PlayerRecordsManager::FlagSet);
    PlayerRecordsManager::SetCurrentLevelOfStoryOne(c.storedMission);
    scene.Open();
    CharacterSelection& p = *scene.panel;
    p.SelectCharacterByIndex(4);
    p.SelectCharacter();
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

  scene.previousScreen->SetActive(false);
  scene.Open();
  EXPECT_EQ(scene.panel->currentCharacterIndex, 2) << "reopens on the stored choice";
  EXPECT_THAT(scene.ShownModels(), ElementsAre(2));
}

TEST(CharacterSelectionTest, CharactersWithoutAStatRowKeepThePreviousBars) {
  CharacterScene scene;
  scene.Open();
  CharacterSelection& p = *scene.panel;
  p.SelectCharacterByIndex(3);
  const std::vector<float> third{0.8f, 1.0f, 0.9f, 0.9f};
  EXPECT_EQ(scene.Fills(), third);
  p.NextCharacter();
  EXPECT_EQ(scene.Fills(), third);
  p.SetCharacterStats(-1);
  EXPECT_EQ(scene.Fills(), third);
}

TEST(CharacterSelectionTest, StoredIndexOffTheListFallsBackToTheFirstCharacter) {
  CharacterScene scene;
  PlayerRecordsManager::SetCurrentlySelectedCharacter(9);
  scene.Open();
  EXPECT_EQ(scene.panel->currentCharacterIndex, 0);
  EXPECT_THAT(scene.ShownModels(), ElementsAre(0));
  EXPECT_TRUE(scene.engine.log().Contains("Stored character index 9 is not on this screen; showing character 0"));
}

TEST(CharacterSelectionTest, RewardFlagRaisedWhileClosedIsPaidOnceWhenThePanelIsNextActive) {
  CharacterScene scene(20);
  AdsManager& ads = scene.IdleAdsManager();
  ads.characterSelectionReward = true;
  scene.Run(0.5f);
  EXPECT_TRUE(ads.characterSelectionReward) << "a closed panel does not poll";
  EXPECT_EQ(PlayerRecordsManager::GetCash(), 20);

  scene.needCash->SetActive(true);
  scene.Open();
  scene.engine.Frame(loadout_test::kStep);
  EXPECT_FALSE(ads.characterSelectionReward);
  EXPECT_EQ(PlayerRecordsManager::GetCash(), 70);
  EXPECT_EQ(scene.infoText->text, "You received coins 50 cash");
  EXPECT_TRUE(scene.infoMenu->activeSelf());
  EXPECT_FALSE(scene.needCash->activeSelf());
  EXPECT_EQ(scene.cashText->text, "70");
  scene.Run(0.5f);
  EXPECT_EQ(PlayerRecordsManager::GetCash(), 70) << "paid once";
}

TEST(CharacterSelectionTest, FreeCoinsWithNoVideoToShowSaysSoAndPaysNothing) {
  for (const bool withManager : {false, true}) {
    SCOPED_TRACE(withManager ? "no network has a video" : "no ads manager");
    CharacterScene scene(20);
    if (withManager) scene.IdleAdsManager();
    scene.Open();
    scene.needCash->SetActive(true);
    scene.panel->GetFreeCoins();
    EXPECT_EQ(scene.clicks(), 1);
    EXPECT_FALSE(scene.needCash->activeSelf());
    EXPECT_EQ(scene.infoText->text, "No video found! Try again later.");
    scene.Run(0.5f);
    EXPECT_EQ(PlayerRecordsManager::GetCash(), 20);
  }
}

TEST(CharacterSelectionTest, ShowcaseLocksEveryActiveButtonForOneAndAHalfSecondsPerCharacter) {
  CharacterScene scene;
  PlayerRecordsManager::SetPlayerName("Ace");
  PlayerRecordsManager::SetCurrentlySelectedCharacter(0);
  scene.Open();
  CharacterSelection& p = *scene.panel;
  auto* select = scene.selectObject->GetComponent<engine::Button>();
  auto* buy = scene.buyObject->GetComponent<engine::Button>();
  auto* back = scene.backObject->GetComponent<engine::Button>();
  auto locked = [&] {
    return !scene.menuButton->interactable && !select->interactable && !buy->interactable && !back->interactable;
  };

  p.ForTurorial();
  EXPECT_TRUE(locked());
  EXPECT_TRUE(scene.hiddenButton->interactable) << "a hidden screen's button is not collected";
  EXPECT_TRUE(scene.guide->activeSelf());
  EXPECT_FALSE(scene.menuButton->Press());
  // Half-way through each 1.5 s step the next character is on view and everything is locked.
  for (int i = 0; i < 5; ++i) {
    scene.Run(i == 0 ? 0.75f : 1.5f);
    SCOPED_TRACE(i);
    EXPECT_EQ(p.currentCharacterIndex, i);
    EXPECT_THAT(scene.ShownModels(), ElementsAre(i));
    EXPECT_TRUE(locked());
  }
  EXPECT_EQ(scene.guideLabel->text, "Hello Ace ! Here you can Select your Character.");
  scene.Run(0.75f + 0.05f);  // 7.5 s: the end
  EXPECT_EQ(p.currentCharacterIndex, 0);
  EXPECT_THAT(scene.ShownModels(), ElementsAre(0));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(scene.menuButton->interactable && select->interactable && buy->interactable && back->interactable);
  EXPECT_FALSE(scene.guide->activeSelf());
  EXPECT_EQ(scene.clicks(), 6) << "one click per shown character and one for the return to 0";
}

TEST(CharacterSelectionTest, HidingThePanelMidShowcaseUnlocksTheMenu) {
  CharacterScene scene;
  scene.Open();
  scene.panel->ForTurorial();
  scene.Run(2.0f);
  ASSERT_FALSE(scene.menuButton->interactable);
  scene.Close();
  EXPECT_TRUE(scene.menuButton->interactable);
  EXPECT_FALSE(scene.guide->activeSelf());
}

}  // namespace
