// The loadout shop as both panels run it, in a small menu scene: opening on the stored item,
// browsing at both ends, the preview camera, stat bars with gaps, buying, free cash and the
// tutorial's showcase.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "loadout/CharacterSelection.h"
#include "loadout/GearSelection.h"
#include "loadout/MenuScene.h"
#include "support/FailingWriteStore.h"

using loadout_test::kStep;
using loadout_test::MenuScene;
using testing::ElementsAre;

namespace {

// Each test body is compiled and run once per panel type. What differs between the two panels
// comes from MenuScene<Panel> and the two constants below, so an expectation is written once and
// must hold for both.
template <class Panel>
class Showroom : public testing::Test {
 protected:
  using Scene = MenuScene<Panel>;
  // Highest valid index, not a count: 4 means five characters (0 to 4) and 5 means six weapons (0
  // to 5). The loops and the off-the-list cases are derived from it.
  static constexpr int kLast = static_cast<int>(Scene::kCharacters ? 4 : 5);
  static constexpr const char* kItem = Scene::kCharacters ? "character" : "weapon";
};

using Panels = testing::Types<CharacterSelection, GearSelection>;
TYPED_TEST_SUITE(Showroom, Panels);

TYPED_TEST(Showroom, AFreshProfileOpensOnItemZeroWithItsCameraAndItemTwoIsForSale) {
  typename TestFixture::Scene scene;
  scene.Open();
  auto& p = *scene.panel;
  EXPECT_EQ(scene.index(), 0);
  EXPECT_THAT(scene.ShownModels(), ElementsAre(0));
  EXPECT_THAT(scene.ShownDisplays(), ElementsAre(0));
  EXPECT_EQ(scene.LockState(), "owned");
  EXPECT_EQ(scene.Fills(), scene.BarsOf(0));
  EXPECT_TRUE(scene.rotHand->activeSelf());
  EXPECT_EQ(scene.cashText->text, "0");
  EXPECT_EQ(scene.ownScreen(), scene.panelObject);

  ASSERT_TRUE(p.cam);
  // Compared with a small tolerance because the position is floating point; the camera only has to
  // start at the spawn point, after which its orbit target is the view position.
  EXPECT_LT(glm::distance(p.cam->transform().position(), scene.camSpawn->transform().position()), 1e-4f)
      << "created at the spawn point";
  // The `template` keyword is needed because p depends on the type parameter; without it the
  // compiler would read `<` as less-than.
  auto* orbit = p.cam->template GetComponent<kits::OrbitCamera>();
  ASSERT_NE(orbit, nullptr);
  EXPECT_EQ(orbit->target.get(), scene.viewPos);

  p.SelectCharacterByIndex(2);
  EXPECT_EQ(scene.index(), 2);
  EXPECT_THAT(scene.ShownModels(), ElementsAre(2));
  EXPECT_THAT(scene.ShownDisplays(), ElementsAre(2));
  EXPECT_EQ(scene.LockState(), "for sale");
  EXPECT_EQ(scene.priceText->text, std::to_string(scene.Prices()[2]));
  EXPECT_EQ(scene.Fills(), scene.BarsOf(2));
}

TYPED_TEST(Showroom, BrowsingStopsAtBothEndsYetRefreshesTheView) {
  using Panel = TypeParam;
  struct Case {
    const char* what;
    int from;
    // A pointer to member lets one loop drive both directions on either panel type.
    void (Panel::*move)();
    int expected;
  };
  const int last = TestFixture::kLast;
  const Case cases[] = {
      {"next on the last", last, &Panel::NextCharacter, last},
      {"previous on the first", 0, &Panel::PreviousCharacter, 0},
      {"next in the middle", 2, &Panel::NextCharacter, 3},
      {"previous in the middle", 2, &Panel::PreviousCharacter, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for every case, so no selection, camera or click count carries over from the one
    // before.
    typename TestFixture::Scene scene;
    scene.Open();
    Panel& p = *scene.panel;
    p.SelectCharacterByIndex(c.from);
    scene.engine.Frame(kStep);
    // A Ref reads as false once its object is destroyed, so the old camera can still be asked
    // about after it has gone.
    engine::Ref<engine::GameObject> oldCamera = p.cam;
    // Read after the selection, so only the click of the move itself is counted.
    const int clicksBefore = scene.clicks();
    // At an end the index does not change, so on an item for sale a move that did nothing would
    // otherwise still leave the right lock state behind.
    scene.lockImage->SetActive(false);  // must be redrawn by the move

    (p.*c.move)();
    EXPECT_EQ(scene.index(), c.expected);
    EXPECT_THAT(scene.ShownModels(), ElementsAre(c.expected));
    EXPECT_EQ(scene.clicks(), clicksBefore + 1);
    // On a fresh profile nothing has been bought, so only an item priced 0 counts as owned.
    EXPECT_EQ(scene.LockState(), scene.Prices()[static_cast<size_t>(c.expected)] == 0 ? "owned" : "for sale");
    EXPECT_TRUE(p.cam);
    EXPECT_NE(p.cam, oldCamera) << "a new preview camera for every view";
    scene.engine.Frame(kStep);
    EXPECT_FALSE(oldCamera) << "the old one is destroyed";
    EXPECT_EQ(scene.engine.template FindAllActive<kits::OrbitCamera>().size(), 1u);
  }
}

TYPED_TEST(Showroom, AnItemWithoutBarsKeepsThePreviousOnes) {
  struct Case {
    const char* what;
    // The bars are set for `from`, then for `to`; `shown` is the item whose bars must be on view
    // afterwards.
    int from, to, shown;
  };
  const Case cases[] = {
      {"item 3 has no row", 2, 3, 2},
      {"past the list", TestFixture::kLast, TestFixture::kLast + 1, TestFixture::kLast},
      {"below the list", 1, -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    typename TestFixture::Scene scene;
    scene.Open();
    // The stat method is called directly rather than through a selection, so an index such as -1
    // reaches it unchanged. In the first case the bars of item 2 are drawn, item 3 has no row, and
    // the bars of item 2 stay.
    scene.panel->SetCharacterStats(c.from);
    scene.panel->SetCharacterStats(c.to);
    EXPECT_EQ(scene.Fills(), scene.BarsOf(c.shown));
  }
}

TYPED_TEST(Showroom, BuyingWithExactCashSucceedsAndWithOneLessOpensTheDialog) {
  const std::int32_t price = TestFixture::Scene::Prices()[2];
  struct Case {
    std::int32_t cash;
    bool bought;
  };
  // The two cases sit on either side of the limit: cash equal to the price buys and leaves 0,
  // while one less is refused and leaves the cash as it was.
  for (const Case c : {Case{price, true}, Case{price - 1, false}}) {
    SCOPED_TRACE(c.cash);
    typename TestFixture::Scene scene(c.cash);
    scene.Open();
    scene.panel->SelectCharacterByIndex(2);
    // Taken after the selection, so that the difference below is the buy button's click alone.
    const int clicksBefore = scene.clicks();
    scene.panel->BuyCharacter();
    const std::int32_t cashAfter = c.bought ? 0 : c.cash;
    EXPECT_EQ(scene.clicks(), clicksBefore + 1);
    EXPECT_EQ(PlayerRecordsManager::GetCash(), cashAfter);
    EXPECT_EQ(PlayerRecordsManager::IsFlagSet(scene.OwnedFlag(2)), c.bought);
    EXPECT_EQ(scene.LockState(), c.bought ? "owned" : "for sale");
    EXPECT_EQ(scene.needCash->activeSelf(), !c.bought);
    // Only a refused purchase vibrates the device, once, together with the dialog.
    EXPECT_EQ(scene.engine.device().vibrations, c.bought ? 0 : 1);
    EXPECT_EQ(scene.cashText->text, std::to_string(cashAfter)) << "top bar";
  }
}

TYPED_TEST(Showroom, AnItemIsNotOwnedUnlessItsPriceIsPaid) {
  const std::int32_t price = TestFixture::Scene::Prices()[2];
  typename TestFixture::Scene scene(price);
  scene.Open();
  scene.panel->SelectCharacterByIndex(2);
  // Armed only now, so that opening and selecting run with a working store and the purchase is the
  // first thing to meet the failure. For the flag to stay unset, the cash has to be written before
  // ownership; in the opposite order a failed payment would leave the item owned for nothing.
  testing_support::FailWritesOf(scene.engine, "Cash").armed = true;
  EXPECT_THROW(scene.panel->BuyCharacter(), engine::StoreError);
  EXPECT_FALSE(PlayerRecordsManager::IsFlagSet(scene.OwnedFlag(2)));
  EXPECT_EQ(PlayerRecordsManager::GetCash(), price);
}

TYPED_TEST(Showroom, AStoredIndexOffTheListFallsBackToItemZero) {
  typename TestFixture::Scene scene;
  // 42 lies beyond both lists, and it has to be stored before Open because opening is what reads
  // the choice.
  scene.StoreChoice(42);
  scene.Open();
  EXPECT_EQ(scene.index(), 0);
  EXPECT_THAT(scene.ShownModels(), ElementsAre(0));
  const std::string item = TestFixture::kItem;
  EXPECT_TRUE(
      scene.engine.log().Contains("Stored " + item + " index 42 is not on this screen; showing " + item + " 0"));
}

TYPED_TEST(Showroom, ARewardFlagRaisedWhileClosedIsPaidOnceWhenThePanelIsNextActive) {
  typename TestFixture::Scene scene(20);
  AdsManager& ads = scene.IdleAdsManager();
  // RewardFlag yields a pointer to the data member this panel polls, so the same line raises a
  // different flag for each panel type. The other panel's flag is raised too, to show that it is
  // not consumed here.
  ads.*scene.RewardFlag() = true;
  ads.*scene.OtherRewardFlag() = true;
  scene.Run(0.5f);
  EXPECT_TRUE(ads.*scene.RewardFlag()) << "a closed panel does not poll";
  EXPECT_EQ(PlayerRecordsManager::GetCash(), 20);

  // The dialog is put up by hand so the test can see the reward close it.
  scene.needCash->SetActive(true);
  scene.Open();
  scene.engine.Frame(kStep);
  EXPECT_FALSE(ads.*scene.RewardFlag());
  EXPECT_TRUE(ads.*scene.OtherRewardFlag()) << "the other panel's flag is left alone";
  // 20 in hand plus the reward of 50 gives 70.
  EXPECT_EQ(PlayerRecordsManager::GetCash(), 70);
  EXPECT_EQ(scene.infoText->text, "You received coins 50 cash");
  EXPECT_TRUE(scene.infoMenu->activeSelf());
  EXPECT_FALSE(scene.needCash->activeSelf());
  EXPECT_EQ(scene.cashText->text, "70");
  // Payment clears the flag, so further polling finds nothing to pay.
  scene.Run(0.5f);
  EXPECT_EQ(PlayerRecordsManager::GetCash(), 70) << "paid once";
}

TYPED_TEST(Showroom, FreeCoinsWithNoVideoToShowSaysSoAndPaysNothing) {
  for (const bool withManager : {false, true}) {
    SCOPED_TRACE(withManager ? "no network has a video" : "no ads manager");
    typename TestFixture::Scene scene(20);
    if (withManager) scene.IdleAdsManager();
    scene.Open();
    scene.needCash->SetActive(true);
    scene.panel->GetFreeCoins();
    // An absolute count works here because the scene is new and opening it makes no click.
    EXPECT_EQ(scene.clicks(), 1);
    EXPECT_FALSE(scene.needCash->activeSelf());
    EXPECT_EQ(scene.infoText->text, "No video found! Try again later.");
    // Leaves time for a late reward to show up; the cash must still be 20.
    scene.Run(0.5f);
    EXPECT_EQ(PlayerRecordsManager::GetCash(), 20);
  }
}

TYPED_TEST(Showroom, TheShowcaseLocksEveryActiveButtonForOneAndAHalfSecondsPerItem) {
  typename TestFixture::Scene scene;
  PlayerRecordsManager::SetPlayerName("Ace");
  PlayerRecordsManager::SetUnlockCharacter(1, PlayerRecordsManager::FlagSet);  // weapon 1 is owned already
  // The stored choice differs from 0, so ending on item 0 cannot be mistaken for a return to the
  // stored item.
  scene.StoreChoice(1);
  scene.Open();
  auto& p = *scene.panel;
  auto* select = scene.selectObject->template GetComponent<engine::Button>();
  auto* buy = scene.buyObject->template GetComponent<engine::Button>();
  auto* back = scene.backObject->template GetComponent<engine::Button>();
  // True only when all four buttons are locked. Its negation would already hold with one of them
  // free, which is why the end of the test also checks each button for being interactable.
  auto locked = [&] {
    return !scene.menuButton->interactable && !select->interactable && !buy->interactable && !back->interactable;
  };

  p.ForTurorial();
  EXPECT_TRUE(locked());
  EXPECT_TRUE(scene.hiddenButton->interactable) << "a hidden screen's button is not collected";
  EXPECT_TRUE(scene.guide->activeSelf());
  EXPECT_FALSE(scene.menuButton->Press());
  const int clicksBefore = scene.clicks();
  // Half-way through each 1.5 s step the next item is on view and everything is locked.
  for (int i = 0; i <= TestFixture::kLast; ++i) {
    // Item i is sampled at 0.75 + 1.5 * i seconds, far from either change of item, so frame
    // rounding cannot matter. For characters the last sample falls at 6.75 s.
    scene.Run(i == 0 ? 0.75f : 1.5f);
    SCOPED_TRACE(i);
    EXPECT_EQ(scene.index(), i);
    EXPECT_THAT(scene.ShownModels(), ElementsAre(i));
    EXPECT_TRUE(locked());
  }
  EXPECT_EQ(scene.guideLabel->text, TestFixture::Scene::kCharacters ? "Hello Ace ! Here you can Select your Character."
                                                                    : "Ace ! Here you can Grab your favourite Weapon");
  // Completes the last step, at 7.5 s for five characters or 9 s for six weapons, with 0.05 s to
  // spare for rounding.
  scene.Run(0.75f + 0.05f);  // the end
  EXPECT_EQ(scene.index(), 0) << "ends on item 0 whatever the stored choice";
  EXPECT_THAT(scene.ShownModels(), ElementsAre(0));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(scene.menuButton->interactable && select->interactable && buy->interactable && back->interactable);
  EXPECT_FALSE(scene.guide->activeSelf());
  // The count was taken after the start, so item 0 adds nothing: with characters, items 1 to 4
  // give four clicks and the return gives the fifth.
  EXPECT_EQ(scene.clicks() - clicksBefore, TestFixture::kLast + 1) << "one click per later item and one back to 0";
  EXPECT_EQ(scene.StoredChoice(), 1) << "the showcase chooses nothing";
}

TYPED_TEST(Showroom, HidingThePanelMidShowcaseUnlocksTheMenu) {
  typename TestFixture::Scene scene;
  scene.Open();
  scene.panel->ForTurorial();
  // Two seconds is inside the second step, well before the showcase would unlock the buttons by
  // itself.
  scene.Run(2.0f);
  // An assertion, because if the lock were not in force the checks after Close would prove
  // nothing.
  ASSERT_FALSE(scene.menuButton->interactable);
  scene.Close();
  EXPECT_TRUE(scene.menuButton->interactable);
  EXPECT_FALSE(scene.guide->activeSelf());
}

}  // namespace
