// Start-up: first-run profile, the consent question, the ads manager only after consent,
// and the wait before the menu loads behind the loading screen.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "MenuFixture.h"
#include "frontend/Splash.h"

namespace {

// Stands in for the ads manager of the template: survives scene loads as the real one does.
class AdsStandIn : public engine::Component {
 protected:
  // Keeps the object through the change to Menus, so AdsManagers can still count it after the
  // load.
  void Awake() override { engine().DontDestroyOnLoad(gameObject()); }
};

// Has no behaviour; finding an active one proves that the Menus scene was built.
class MenuMarker : public engine::Component {};

// Must be set before Launch: the scene builder copies these values into the Splash component, so
// later changes do not reach it.
struct StartupOptions {
  bool deleteAllWhenStart = false;
  int startingScore = 100;
};

// Tests prepare the profile and the options, call Launch, then step frames or press an answer
// through splash. The pointer and references below are filled by the scene builder, so they are
// empty until Launch has run.
class SplashTest : public frontend_test::MenuTest {
 protected:
  // Points into the Splash scene, so use it only while that scene is loaded.
  Splash* splash = nullptr;
  engine::Ref<engine::GameObject> panel, loading;
  engine::Ref<engine::Image> radial;
  engine::Ref<engine::Text> percent;
  StartupOptions options;

  void Launch() {
    // Registered before the scene so that the builder can capture the handle; no AdsStandIn exists
    // until Splash creates one from the template.
    auto adsTemplate =
        engine.templates().Add({"AdsManager", [](engine::GameObject& root) { root.AddComponent<AdsStandIn>(); }});
    engine.AddSceneToBuild("Splash", [this, adsTemplate](engine::Scene& scene) {
      auto& gdpr = scene.CreateObject("gdpr panel");
      gdpr.SetActive(false);
      auto& screen = scene.CreateObject("loading screen");
      auto& fill = screen.CreateChild("radial").AddComponent<engine::Image>();
      auto& text = screen.CreateChild("percent").AddComponent<engine::Text>();
      // A text that is not empty lets a test see that Splash blanks the label.
      text.text = "authored";
      auto& s = scene.CreateObject("splash").AddComponent<Splash>();
      s.deleteAllWhenStart = options.deleteAllWhenStart;
      s.startingScore = options.startingScore;
      s.adsManager = adsTemplate;
      s.gdprPanel = gdpr;
      s.loadingScreen = screen;
      s.loadingRadial = fill;
      s.loadingText = text;
      splash = &s;
      panel = gdpr;
      loading = screen;
      radial = fill;
      percent = text;
    });
    engine.AddSceneToBuild("Menus",
                           [](engine::Scene& scene) { scene.CreateObject("menu").AddComponent<MenuMarker>(); });
    // Scenes are numbered in the order they were added, so 0 is Splash.
    engine.LoadScene(0);
  }

  // A count tells a manager created twice from one created once, which a plain found-or-not check
  // would miss.
  int AdsManagers() const { return static_cast<int>(engine.FindAllActive<AdsStandIn>().size()); }

  // Leaves the profile of a player who has run the game and answered the question. The cash of 500
  // differs from the default starting 100, so a repeated initialisation would show.
  void GiveConsentEarlier() {
    Prm::SetFirstRun(3);
    Prm::SetIsGDPRSet(3);
    Prm::SetCash(500);
  }
};

TEST_F(SplashTest, FreshInstallInitialisesTheProfileAndWaitsForConsent) {
  // Starting from 0 proves that Splash restores the time scale; scaled time would otherwise stand
  // still.
  engine::Time::SetTimeScale(0.0f);
  options.startingScore = 250;
  Prm::SetNext(3);
  Launch();
  EXPECT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_EQ(engine.device().sleepTimeout, engine::kSleepTimeoutNeverSleep);
  EXPECT_EQ(Prm::GetFirstRun(), 3);
  EXPECT_EQ(Prm::GetCash(), 250);
  EXPECT_EQ(Prm::GetPlayerName(), "Agent");
  EXPECT_EQ(Prm::GetNext(), 0);
  EXPECT_EQ(engine.device().qualityLevel, 0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(AdsManagers(), 0);
  // Ten seconds is well past the 3 second wait of a consented launch, so the load is held back and
  // not merely late.
  RunFor(10.0);
  EXPECT_EQ(engine.activeScene().name(), "Splash");
  EXPECT_FALSE(engine.sceneChangePending());
  EXPECT_EQ(AdsManagers(), 0);  // no ads manager before the player answers
}

struct ConsentCase {
  bool personalised;  // the answer pressed
  int value;          // the consent value stored
};

class ConsentAnswer : public SplashTest, public testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentAnswer, StoresTheValueAndContinuesToTheSameLoad) {
  Launch();
  Run(5);
  if (GetParam().personalised)
    splash->SeeReleventAds();
  else
    splash->SeeLessReleventAds();
  EXPECT_EQ(Prm::GetGDPRValue(), GetParam().value);
  EXPECT_EQ(Prm::GetIsGDPRSet(), 3);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(AdsManagers(), 1);
  // Covers the wait of about 3 seconds before the load is requested; the extra frames let the
  // scene change finish.
  RunFor(3.5);
  Run(5);
  EXPECT_EQ(engine.activeScene().name(), "Menus");
  EXPECT_EQ(AdsManagers(), 1);  // the ads manager lives on
}

// The personalised answer stores 0 and the other one 1, so the stored value does not read as a yes
// flag.
INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswer, testing::Values(ConsentCase{true, 0}, ConsentCase{false, 1}),
                         testing_support::CaseNumber());

TEST_F(SplashTest, LaterLaunchCreatesTheAdsManagerAtOnceAndLoadsAfterTheDelay) {
  GiveConsentEarlier();
  Prm::SetNext(3);
  Launch();
  EXPECT_EQ(Prm::GetCash(), 500);  // no initialisation
  EXPECT_EQ(Prm::GetNext(), 0);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(AdsManagers(), 1);
  EXPECT_FLOAT_EQ(radial->fillAmount(), 0.0f);
  EXPECT_EQ(percent->text, "");

  // Just short of the 3 seconds, neither the load nor the percentage may have begun.
  RunFor(2.95);
  EXPECT_FALSE(engine.sceneChangePending());
  EXPECT_EQ(percent->text, "");
  // Steps single frames, ten at most, to catch the one that requests the load; the time check then
  // allows two steps either side of 3 seconds.
  int frames = 0;
  while (!engine.sceneChangePending() && frames++ < 10) Run(1);
  EXPECT_NEAR(engine.time().time, 3.0, 2 * frontend_test::kStep);
  // The percentage with a space before the sign, as each drawn frame shows it: the full
  // "100 %" is on screen before the menu takes over.
  std::vector<std::string> shown;
  // Records changes of text, not frames: 0 %, 0 %, 30 % would give two entries.
  while (engine.activeScene().name() == "Splash" && shown.size() < 10) {
    if (shown.empty() || shown.back() != percent->text) shown.push_back(percent->text);
    Run(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0 %", "30 %", "60 %", "100 %"}));
  EXPECT_NE(engine.FindFirstActive<MenuMarker>(), nullptr);
}

TEST_F(SplashTest, AnyNonZeroFirstRunMarkerMeansNoInitialisation) {
  // 1 is neither the 0 of a new profile nor the 3 that Splash writes, so a test for exactly 3
  // would fail here.
  Prm::SetFirstRun(1);
  Prm::SetCash(7);
  Launch();
  EXPECT_EQ(Prm::GetFirstRun(), 1);
  EXPECT_EQ(Prm::GetCash(), 7);
  EXPECT_EQ(Prm::GetPlayerName(), "");
  EXPECT_TRUE(panel->activeSelf());  // consent was never given on this profile
}

TEST_F(SplashTest, DeleteAllWhenStartMakesEveryLaunchAFreshInstall) {
  GiveConsentEarlier();
  options.deleteAllWhenStart = true;
  Launch();
  // The default starting score has replaced the stored 500, so the profile is cleared before the
  // first-run check, not after it.
  EXPECT_EQ(Prm::GetCash(), 100);
  EXPECT_EQ(Prm::GetIsGDPRSet(), 0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(AdsManagers(), 0);
}

}  // namespace
