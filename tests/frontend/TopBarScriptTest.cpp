// The top bar: what it shows and when, the energy meter held full, and the back control's
// interstitial.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsTestbed.h"
#include "frontend/TopBarScript.h"
#include "profile/PlayerRecordsManager.h"

using adsdk::AdAnswer;
using adsdk::Format;
using adsdk::LoadOutcome;
using adsdk::Network;
using testing::IsEmpty;

namespace {

// Checks a top bar on an ads test bed. The constructor wires the bar under an inactive root, so a
// test can fill the profile before activating it; cash and name are read on activation or
// Initialization, not frame by frame. Back control tests create a manager, let it settle, press
// back, compare the ads on screen and answer the ad before the next press.
class TopBarScriptTest : public testing::Test {
 protected:
  ads_testing::AdsTestbed bed;
  TopBarScript* bar = nullptr;
  engine::Button* energyControl = nullptr;

  TopBarScriptTest() {
    engine::Engine::Batch batch(bed.engine);
    engine::GameObject& root = bed.engine.CreateObject("TopBar");
    root.SetActive(false);
    bar = &root.AddComponent<TopBarScript>();
    bar->cashText = root.CreateChild("Cash").AddComponent<engine::Text>();
    bar->nameText = root.CreateChild("Name").AddComponent<engine::Text>();
    engine::GameObject& energy = root.CreateChild("Energy");
    // The meter's object carries both the button and the image, so this is the control that
    // InitEnergyBar has to disable.
    energyControl = &energy.AddComponent<engine::Button>();
    bar->energyBar = energy;
    bar->energyBarImg = energy.AddComponent<engine::Image>();
  }
  // Gives one entry per ad, such as admob interstitial, so a single comparison checks the network,
  // the format and how many ads are up.
  std::vector<std::string> OnScreen() const {
    std::vector<std::string> shown;
    for (const auto& ad : bed.sim.adsOnScreen())
      shown.push_back(std::string(adsdk::NetworkName(ad.network)) + " " + adsdk::FormatName(ad.format));
    return shown;
  }
};

TEST_F(TopBarScriptTest, ShowsCashAndNameAsOfItsLastRefresh) {
  PlayerRecordsManager::SetCash(250);
  PlayerRecordsManager::SetPlayerName("Nadia");
  bar->gameObject().SetActive(true);
  EXPECT_EQ(bar->cashText->text, "250");
  EXPECT_EQ(bar->nameText->text, "Nadia");

  PlayerRecordsManager::SetCash(-300);  // adds: -50
  PlayerRecordsManager::SetPlayerName("Omar");
  bed.Frames(3);
  EXPECT_EQ(bar->cashText->text, "250") << "no refresh yet";
  bar->Initialization();
  EXPECT_EQ(bar->cashText->text, "-50");
  EXPECT_EQ(bar->nameText->text, "Omar");

  // Cash adds up: -50 plus 100 gives the 50 read when the bar is shown again.
  PlayerRecordsManager::SetCash(100);
  bar->gameObject().SetActive(false);
  bar->gameObject().SetActive(true);
  EXPECT_EQ(bar->cashText->text, "50");
}

TEST_F(TopBarScriptTest, EnergyMeterIsHeldFullAndItsControlDoesNothing) {
  bar->gameObject().SetActive(true);
  // Values below, at and above full: 25 has to come down to 10 just as 0 and 3 have to go up.
  for (int stored : {0, 3, 10, 25}) {
    SCOPED_TRACE(stored);
    PlayerRecordsManager::SetEnergy(stored);
    // Fill and control are put in the wrong state on each pass, so results left by the pass before
    // cannot satisfy the checks.
    bar->energyBarImg->SetFillAmount(0.2f);
    energyControl->interactable = true;
    bar->InitEnergyBar();
    EXPECT_EQ(PlayerRecordsManager::GetEnergy(), 10);
    EXPECT_FLOAT_EQ(bar->energyBarImg->fillAmount(), 1.0f);
    EXPECT_FALSE(energyControl->interactable);
  }
  bar->GetEnergyBarInfo();
  EXPECT_EQ(PlayerRecordsManager::GetEnergy(), 10);
}

TEST_F(TopBarScriptTest, BackControlWithoutAnAdsManagerShowsNothing) {
  bar->ShowAdsOnBackButton();
  bed.Frames(3);
  EXPECT_THAT(OnScreen(), IsEmpty());
  // A missing manager is an ordinary case for the bar and is not logged either.
  EXPECT_THAT(bed.engine.log().lines(), IsEmpty());
}

TEST_F(TopBarScriptTest, BackControlPrefersFacebookThenAdmob) {
  AdsManager& ads = bed.CreateManager();
  // Lets the first loads finish, so both networks have an interstitial ready for the first press.
  bed.Settle();
  bar->ShowAdsOnBackButton();
  EXPECT_THAT(OnScreen(), testing::ElementsAre("facebook interstitial"));
  bed.Answer(AdAnswer::Close);

  // Facebook's next one is asked for a second later: AdMob's meanwhile.
  bar->ShowAdsOnBackButton();
  EXPECT_THAT(OnScreen(), testing::ElementsAre("admob interstitial"));
  bed.Answer(AdAnswer::Close);
  // Facebook still has nothing loaded, so AdMob was shown for want of a Facebook ad and not
  // because the networks take turns.
  EXPECT_FALSE(ads.IsFacebookInterstitialAvailable());
}

TEST_F(TopBarScriptTest, AfterAFailedFacebookLoadEveryBackShowsAdmob) {
  // Set before the manager exists, so that its first Facebook request already fails.
  bed.sim.SetFill(Network::Facebook, Format::Interstitial, false);
  bed.CreateManager();
  bed.Settle();
  for (int occasion = 0; occasion < 3; ++occasion) {
    SCOPED_TRACE(occasion);
    bar->ShowAdsOnBackButton();
    EXPECT_THAT(OnScreen(), testing::ElementsAre("admob interstitial"));
    bed.Answer(AdAnswer::Close);
    bed.Frames(70);  // past any Facebook re-request
  }

  // With neither network loaded nothing shows, and AdMob loads anew.
  bed.sim.SetRule(Network::AdMob, Format::Interstitial, {LoadOutcome::Pending, "", 0, 0});
  bar->ShowAdsOnBackButton();  // shows the last loaded one; its successor stays pending
  bed.Answer(AdAnswer::Close);
  // Marks the end of the log, so the last check sees only the lines this final press adds.
  const size_t from = bed.LogSize();
  bar->ShowAdsOnBackButton();
  EXPECT_THAT(OnScreen(), IsEmpty());
  EXPECT_THAT(bed.LogSince(from), testing::ElementsAre("Interstitial is not ready yet"));
}

}  // namespace
