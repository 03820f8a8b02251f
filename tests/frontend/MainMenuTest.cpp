// The main menu: its two entry states, the name dialog, free coins and external pages.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "FrontendMenuScene.h"

namespace {

using frontend_test::Clicks;

// Enters the main menu by activating its object and checks which screen ends up visible, what the
// profile holds and what the device was asked to do. Entry has two outcomes: it normally shows the
// menu and stores map 0, but a return marker in the profile sends the player on to mission
// selection. Tests therefore set the profile before Enter(), and use Leave() or a second Enter()
// to see what a later entry does.
class MainMenuTest : public frontend_test::MenuSceneTest {
 protected:
  void Enter() {
    mainMenuObject.SetActive(true);
    Run(1);
  }
  void Leave() { mainMenuObject.SetActive(false); }
};

TEST_F(MainMenuTest, NormalEntryShowsTheMenuAndStoresMapZero) {
  Prm::FirstRunInitialization(100, 0);
  Prm::SetSMap(2);
  Enter();
  EXPECT_EQ(Prm::GetMap(), 0);
  EXPECT_TRUE(mainMenuObject.activeSelf());
  EXPECT_FALSE(levelSelectObject.activeSelf());
  EXPECT_EQ(cashText.text, "100");
  EXPECT_EQ(nameText.text, "Agent");
  EXPECT_TRUE(exitButton.activeSelf());
  EXPECT_TRUE(soundToggle.isOn());        // settings brought in line with the profile
  EXPECT_FALSE(nameDialog.activeSelf());  // a first-run profile already has a name
}

TEST_F(MainMenuTest, ReturnMarkerOpensMissionSelectionOnceAndKeepsTheMap) {
  // A marker of 3 diverts the entry. It is reset to 0 as it is used, so the second Enter() below
  // shows the normal menu and stores map 0 over the 2 kept here.
  Prm::SetNext(3);
  Prm::SetSMap(2);
  weaponPanelObject.SetActive(true);
  Enter();
  EXPECT_EQ(Prm::GetNext(), 0);
  EXPECT_EQ(Prm::GetMap(), 2);
  EXPECT_FALSE(mainMenuObject.activeSelf());
  EXPECT_FALSE(weaponPanelObject.activeSelf());
  EXPECT_TRUE(levelSelectObject.activeSelf());
  EXPECT_TRUE(modePage.activeSelf());  // mission selection ran its own entry

  levelSelectObject.SetActive(false);
  Enter();
  EXPECT_TRUE(mainMenuObject.activeSelf());
  EXPECT_FALSE(levelSelectObject.activeSelf());
  EXPECT_EQ(Prm::GetMap(), 0);
}

TEST_F(MainMenuTest, NameDialogOpensByItselfOnlyWhileNoNameWasSet) {
  Enter();
  EXPECT_TRUE(nameDialog.activeSelf());
  // Closed by hand so that the second entry decides alone whether the dialog opens. The value 3
  // set below is the one a confirmed name leaves in the profile.
  nameDialog.SetActive(false);
  Leave();
  Prm::SetIsPlayerNameSet(3);
  Enter();
  EXPECT_FALSE(nameDialog.activeSelf());
}

TEST_F(MainMenuTest, FreeCoinsWithoutAnAdsManagerSaysNoVideoAndPaysNothing) {
  Prm::SetCash(20);
  Enter();
  mainMenu.GetFreeCoins();
  EXPECT_EQ(Clicks(menuClick), 1);
  EXPECT_TRUE(infoMenu.activeSelf());
  EXPECT_EQ(infoText.text, "No video found! Try again later.");
  EXPECT_EQ(Prm::GetCash(), 20);
}

TEST_F(MainMenuTest, FreeCoinsWithNoNetworkReadySaysNoVideo) {
  // The manager exists here but has no video to offer, and the player must get the same message as
  // with no manager at all.
  IdleAdsManager();
  Enter();
  mainMenu.GetFreeCoins();
  EXPECT_EQ(infoText.text, "No video found! Try again later.");
  EXPECT_EQ(Prm::GetCash(), 0);
}

TEST_F(MainMenuTest, RewardFlagRaisedWhileHiddenIsPaidOnceOnTheFirstActiveFrame) {
  AdsManager& ads = IdleAdsManager();
  Prm::SetCash(20);
  ads.mainMenuReward = true;
  // The flag must outlast frames in which the menu is inactive. On entry it turns 20 into 70 and
  // is cleared, so the ten later frames add nothing, and the direct reward call then makes 120.
  Run(10);
  EXPECT_TRUE(ads.mainMenuReward);
  EXPECT_EQ(Prm::GetCash(), 20);
  Enter();
  EXPECT_FALSE(ads.mainMenuReward);
  EXPECT_EQ(Prm::GetCash(), 70);
  EXPECT_EQ(infoText.text, "You received coins 50 cash");
  EXPECT_EQ(cashText.text, "70");
  Run(10);
  EXPECT_EQ(Prm::GetCash(), 70);
  mainMenu.YesMainMenuReward();  // a finished Quill video pays directly
  EXPECT_EQ(Prm::GetCash(), 120);
  EXPECT_EQ(cashText.text, "120");
}

// One external link: control becomes the test name suffix and so must be unique and made of
// letters, digits or underscores; press makes the call, and address is the exact text the device
// must receive.
struct PageCase {
  const char* control;
  std::function<void(MainMenu&)> press;
  const char* address;
};

class ExternalPages : public MainMenuTest, public testing::WithParamInterface<PageCase> {};

TEST_P(ExternalPages, ClickThenOpenTheAddress) {
  Enter();
  GetParam().press(mainMenu);
  EXPECT_EQ(Clicks(menuClick), 1);
  ASSERT_EQ(engine.device().openedAddresses.size(), 1u);
  EXPECT_EQ(engine.device().openedAddresses[0], GetParam().address);
}

// PromotionEncoded shows that an identifier is escaped before it joins the address: & becomes %26,
// = becomes %3D and # becomes %23, so the whole text stays within the id value.
INSTANTIATE_TEST_SUITE_P(
    Controls, ExternalPages,
    testing::Values(
        PageCase{"RateUs", [](MainMenu& m) { m.RateUs(); }, "https://store.test/details?id=com.test.longshot"},
        PageCase{"Promotion", [](MainMenu& m) { m.Promotion("com.other.game"); },
                 "https://store.test/details?id=com.other.game"},
        PageCase{"PromotionEncoded", [](MainMenu& m) { m.Promotion("x&id=evil#y"); },
                 "https://store.test/details?id=x%26id%3Devil%23y"},
        PageCase{"MoreGames", [](MainMenu& m) { m.MoreGames(); }, "https://store.test/developer?id=Longshot"},
        PageCase{"FaceBook", [](MainMenu& m) { m.FaceBook(); }, "https://social.test/longshot"},
        PageCase{"OpenURL", [](MainMenu& m) { m.OpenURL("https://longshot.test/help"); },
                 "https://longshot.test/help"}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.control); });

TEST_F(MainMenuTest, ExitAndToggleObjectClickFirst) {
  Enter();
  mainMenu.ToggleObject(exitButton);
  EXPECT_FALSE(exitButton.activeSelf());
  mainMenu.ToggleObject(exitButton);
  EXPECT_TRUE(exitButton.activeSelf());
  mainMenu.Exit();
  EXPECT_TRUE(engine.device().quitRequested);
  // Two toggles and one exit make three clicks. The quit is only recorded by the device, so the
  // test can go on to count them.
  EXPECT_EQ(Clicks(menuClick), 3);
}

}  // namespace
