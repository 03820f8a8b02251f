// The simulated ad networks: when loads answer, how a shown ad answers, and that every
// callback arrives on the main thread between frames.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/adsdk/AdMob.h"
#include "platform/adsdk/Facebook.h"
#include "platform/adsdk/NetworkSimulator.h"
#include "platform/adsdk/Quill.h"
#include "platform/engine/Engine.h"

using adsdk::AdAnswer;
using adsdk::Format;
using adsdk::LoadOutcome;
using adsdk::Network;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Runs a simulator on a bare engine and writes what the callbacks report into `heard`, in order of
// arrival. Nothing is delivered unless a test runs frames, so the tests can tell what happens at
// once from what waits for the next frame.
class Simulator : public testing::Test {
 protected:
  engine::Engine engine;
  // Declared after the engine it is built on, so it is destroyed before it.
  adsdk::NetworkSimulator sim{engine};
  std::vector<std::string> heard;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kStep);
  }
  // An AdMob interstitial whose events are written to `heard`.
  std::shared_ptr<adsdk::admob::Interstitial> Interstitial() {
    // The listeners capture the fixture and not the ad, so the caller may drop its pointer while
    // events are still to come.
    auto ad = adsdk::admob::Interstitial::Create("unit");
    ad->onAdLoaded.AddListener([this](auto&, auto&) { heard.push_back("loaded"); });
    ad->onAdFailedToLoad.AddListener([this](auto&, auto& e) { heard.push_back("failed: " + e.message); });
    ad->onAdClosed.AddListener([this](auto&, auto&) { heard.push_back("closed"); });
    return ad;
  }
};

TEST_F(Simulator, LoadsFillAfterHalfASecondByDefault) {
  auto ad = Interstitial();
  ad->LoadAd({});
  // Half a second is 30 frames at this step, so after 29 nothing can have been decided.
  Frames(29);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_FALSE(ad->IsLoaded());
  Frames(1);  // the answer is decided at the start of frame 30, delivered at the start of 31
  EXPECT_THAT(heard, IsEmpty());
  Frames(1);
  EXPECT_THAT(heard, ElementsAre("loaded"));
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(Simulator, RulesDecideFillFailureAndPendingPerNetworkAndFormat) {
  // The rule answers after three frames. As with the default delay, the answer is heard one frame
  // after it is decided, hence the silence after Frames(3) and the failure with the fourth.
  sim.SetRule(Network::AdMob, Format::Interstitial, {LoadOutcome::Fail, "Network error", 3, 0});
  auto failing = Interstitial();
  failing->LoadAd({});
  Frames(3);
  EXPECT_THAT(heard, IsEmpty());
  Frames(1);
  EXPECT_THAT(heard, ElementsAre("failed: Network error"));

  // The rule is taken when a load starts: a later change does not touch it.
  heard.clear();
  sim.SetRule(Network::AdMob, Format::Interstitial, {LoadOutcome::Pending, "", 0, 0});
  auto waiting = Interstitial();
  waiting->LoadAd({});
  sim.SetFill(Network::AdMob, Format::Interstitial, true);
  // Two seconds, four times the default delay: had the later SetFill() reached the running load,
  // it would have answered by now.
  Frames(120);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_EQ(sim.PendingLoads(Network::AdMob, Format::Interstitial), 1);

  // Other formats keep the default.
  auto video = adsdk::admob::RewardedVideo::Instance();
  video->LoadAd({}, "unit");
  // The default half second needs 31 frames to be delivered, so 32 are enough.
  Frames(32);
  EXPECT_TRUE(video->IsLoaded());
}

TEST_F(Simulator, ShownAdStaysOnScreenUntilAnswered) {
  // Loads now answer after one frame, which makes the short waits below sufficient.
  sim.SetDelay(1, 0);
  auto ad = Interstitial();
  ad->LoadAd({});
  Frames(3);
  ASSERT_TRUE(ad->IsLoaded());
  EXPECT_FALSE(sim.Answer(AdAnswer::Watch)) << "nothing to answer yet";

  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "an interstitial shows once";
  EXPECT_TRUE(sim.fullScreenAdOnScreen());
  ASSERT_EQ(sim.adsOnScreen().size(), 1u);
  EXPECT_EQ(sim.adsOnScreen()[0].network, Network::AdMob);
  EXPECT_EQ(sim.adsOnScreen()[0].format, Format::Interstitial);
  Frames(10);
  EXPECT_TRUE(sim.fullScreenAdOnScreen());

  // The game lets go of the object while it plays: it still plays out and reports.
  ad.reset();
  // The ad leaves the screen within the call itself, while its close event is queued for the next
  // frame.
  EXPECT_TRUE(sim.Answer(AdAnswer::Skip));
  EXPECT_FALSE(sim.fullScreenAdOnScreen());
  EXPECT_THAT(heard, ElementsAre("loaded")) << "the close arrives with the next frame";
  Frames(1);
  EXPECT_THAT(heard, ElementsAre("loaded", "closed"));
}

// What each network reports for each answer of the player.
TEST_F(Simulator, AnswersTable) {
  sim.SetDelay(1, 0);
  adsdk::Quill::Initialize("1234");
  // Instance() hands out one shared object, so its listeners are added once, outside the loop.
  // Added for each case, they would write every event several times from the second case on. The
  // interstitials and Facebook ads are new for each case and are wired inside it.
  auto admobVideo = adsdk::admob::RewardedVideo::Instance();
  admobVideo->onAdOpening.AddListener([this](auto&, auto&) { heard.push_back("opened"); });
  admobVideo->onAdStarted.AddListener([this](auto&, auto&) { heard.push_back("started"); });
  admobVideo->onAdRewarded.AddListener(
      [this](auto&, const adsdk::admob::Reward& r) { heard.push_back("rewarded " + r.type); });
  admobVideo->onAdClosed.AddListener([this](auto&, auto&) { heard.push_back("closed"); });

  // One row per answer, with the full expected sequence for each network and format. The lists are
  // compared whole, so order and extra events count too.
  struct Case {
    const char* what;
    AdAnswer answer;
    std::vector<std::string> admobRewarded, admobInterstitial, facebookRewarded, facebookInterstitial, quillRewarded;
  };
  // "answer" marks the player's answer: what stands before it came as the ad showed.
  const Case cases[] = {
      {"watch",
       AdAnswer::Watch,
       {"opened", "started", "answer", "rewarded coins", "closed"},
       {"opened", "answer", "closed"},
       {"impression", "answer", "validated", "closed"},
       {"impression", "answer", "closed"},
       {"answer", "finished"}},
      {"skip",
       AdAnswer::Skip,
       {"opened", "started", "answer", "closed"},
       {"opened", "answer", "closed"},
       {"impression", "answer", "closed"},
       {"impression", "answer", "closed"},
       {"answer", "skipped"}},
      {"close",
       AdAnswer::Close,
       {"opened", "started", "answer", "closed"},
       {"opened", "answer", "closed"},
       {"impression", "answer", "closed"},
       {"impression", "answer", "closed"},
       {"answer", "skipped"}},
      {"fail",
       AdAnswer::Fail,
       {"opened", "started", "answer", "closed"},
       {"opened", "answer", "closed"},
       {"impression", "answer", "not validated", "activity destroyed"},
       {"impression", "answer", "activity destroyed"},
       {"answer", "failed"}},
      {"click",
       AdAnswer::Click,
       {"opened", "started", "answer", "left", "closed"},
       {"opened", "answer", "left", "closed"},
       {"impression", "answer", "clicked", "closed"},
       {"impression", "answer", "clicked", "closed"},
       {"answer", "skipped"}},
  };
  // Makes a callback that writes a fixed word. Only the pointer is captured, so the text has to
  // outlive the callback, as string literals do.
  const auto hear = [this](const char* what) { return [this, what] { heard.push_back(what); }; };
  admobVideo->onAdLeavingApplication.AddListener([this](auto&, auto&) { heard.push_back("left"); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the record first, so load events do not count, then shows the ad and runs a frame to
    // collect what showing reports. The "answer" marker goes in before Answer(), and one more
    // frame brings the rest. Watching an AdMob video thus gives opened, started, answer, rewarded
    // coins, closed. The record is returned as a copy, so the next use may clear it.
    auto showAndAnswer = [&](auto show) {
      heard.clear();
      show();
      Frames(1);
      EXPECT_TRUE(sim.fullScreenAdOnScreen());
      heard.push_back("answer");
      EXPECT_TRUE(sim.Answer(c.answer));
      Frames(1);
      return heard;
    };

    // The shared video has to be loaded again for each case, since the case before has used up its
    // ad.
    admobVideo->LoadAd({}, "unit");
    Frames(3);
    EXPECT_EQ(showAndAnswer([&] { admobVideo->Show(); }), c.admobRewarded);

    // The helper already records "closed"; only the events particular to this table are added
    // here.
    auto admobInterstitial = Interstitial();
    admobInterstitial->onAdOpening.AddListener([this](auto&, auto&) { heard.push_back("opened"); });
    admobInterstitial->onAdLeavingApplication.AddListener([this](auto&, auto&) { heard.push_back("left"); });
    admobInterstitial->LoadAd({});
    Frames(3);
    EXPECT_EQ(showAndAnswer([&] { admobInterstitial->Show(); }), c.admobInterstitial);

    auto fbVideo = adsdk::facebook::RewardedVideo::Create("placement");
    fbVideo->onImpression = hear("impression");
    fbVideo->onClicked = hear("clicked");
    fbVideo->onServerValidated = hear("validated");
    fbVideo->onServerValidationFailed = hear("not validated");
    fbVideo->onClosed = hear("closed");
    fbVideo->onActivityDestroyed = hear("activity destroyed");
    fbVideo->LoadAd();
    Frames(3);
    // Facebook's Show() returns whether the ad was shown, so that is checked inside the callable.
    EXPECT_EQ(showAndAnswer([&] { EXPECT_TRUE(fbVideo->Show()); }), c.facebookRewarded);

    auto fbInterstitial = adsdk::facebook::Interstitial::Create("placement");
    fbInterstitial->onImpression = hear("impression");
    fbInterstitial->onClicked = hear("clicked");
    fbInterstitial->onClosed = hear("closed");
    fbInterstitial->onActivityDestroyed = hear("activity destroyed");
    fbInterstitial->LoadAd();
    Frames(3);
    EXPECT_EQ(showAndAnswer([&] { EXPECT_TRUE(fbInterstitial->Show()); }), c.facebookInterstitial);

    Frames(3);  // the placement reloads after each show
    ASSERT_TRUE(adsdk::Quill::IsReady("rewardedVideo"));
    // Any result other than Finished or Skipped is written as "failed".
    adsdk::ShowOptions options{[this](adsdk::ShowResult r) {
      heard.push_back(r == adsdk::ShowResult::Finished  ? "finished"
                      : r == adsdk::ShowResult::Skipped ? "skipped"
                                                        : "failed");
    }};
    EXPECT_EQ(showAndAnswer([&] { adsdk::Quill::Show("rewardedVideo", options); }), c.quillRewarded);
  }
}

TEST_F(Simulator, QuillKeepsItsPlacementsLoadedOnceInitialised) {
  sim.SetDelay(1, 0);
  // Before Initialize() no placement is ready.
  EXPECT_FALSE(adsdk::Quill::IsReady());
  adsdk::Quill::Initialize("1234", true);
  EXPECT_EQ(sim.quillGameId, "1234");
  EXPECT_FALSE(adsdk::Quill::IsReady()) << "placements load first";
  Frames(2);
  EXPECT_TRUE(adsdk::Quill::IsReady());
  EXPECT_TRUE(adsdk::Quill::IsReady("rewardedVideo"));
  // An unknown placement name does not become ready, however long the others have been loaded.
  EXPECT_FALSE(adsdk::Quill::IsReady("someOtherPlacement"));

  adsdk::Quill::Show();
  EXPECT_FALSE(adsdk::Quill::IsReady());
  ASSERT_EQ(sim.adsOnScreen().size(), 1u);
  EXPECT_EQ(sim.adsOnScreen()[0].format, Format::Video);
  sim.Answer(AdAnswer::Watch);
  // Time for the result to be delivered and for the placement's next load to answer.
  Frames(3);
  EXPECT_TRUE(adsdk::Quill::IsReady()) << "loaded again after the show";

  // A placement that is not ready reports a failure instead of showing.
  std::vector<adsdk::ShowResult> results;
  adsdk::Quill::Show("someOtherPlacement", {[&](adsdk::ShowResult r) { results.push_back(r); }});
  // Nothing came on screen, and the failure is still queued: the result list fills only with the
  // next frame.
  EXPECT_FALSE(sim.fullScreenAdOnScreen());
  Frames(1);
  EXPECT_THAT(results, ElementsAre(adsdk::ShowResult::Failed));

  // A failing placement keeps retrying and recovers once the network fills again.
  sim.SetFill(Network::Quill, Format::Video, false);
  // This ad was loaded before the rule changed and still shows; it is the load that follows it
  // that fails.
  adsdk::Quill::Show();
  sim.Answer(AdAnswer::Close);
  // With a one-frame delay, six frames leave room for repeated attempts, and the placement still
  // is not ready.
  Frames(6);
  EXPECT_FALSE(adsdk::Quill::IsReady());
  sim.SetFill(Network::Quill, Format::Video, true);
  Frames(4);
  EXPECT_TRUE(adsdk::Quill::IsReady());
}

TEST_F(Simulator, FacebookCallbacksStopWithDisposalOrTheirHost) {
  sim.SetDelay(1, 0);
  int loaded = 0;
  auto disposed = adsdk::facebook::Interstitial::Create("p");
  disposed->onLoaded = [&] { ++loaded; };
  disposed->LoadAd();
  // Disposed before a single frame has run, so the load is still waiting and its callback has to
  // be dropped.
  disposed->Dispose();

  engine::GameObject& host = engine.CreateObject("host");
  auto orphaned = adsdk::facebook::RewardedVideo::Create("p");
  orphaned->onLoaded = [&] { ++loaded; };
  // Ties the ad to a host object, whose destruction below silences the callbacks without a
  // Dispose().
  orphaned->Register(host);
  orphaned->LoadAd();
  engine.Destroy(host);

  auto kept = adsdk::facebook::RewardedVideo::Create("p");
  kept->onLoaded = [&] { ++loaded; };
  kept->LoadAd();
  Frames(4);
  // Three loads were started, and only that of `kept`, neither disposed nor tied to a destroyed
  // host, may be counted.
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(disposed->IsValid());
  EXPECT_TRUE(kept->IsValid());
}

TEST_F(Simulator, BannersShowWithoutTakingTheScreen) {
  sim.SetDelay(1, 0);
  auto admobBanner = adsdk::admob::Banner::Create("unit", adsdk::admob::StandardBanner, adsdk::admob::AdPosition::Top);
  admobBanner->LoadAd({});
  auto fbBanner = adsdk::facebook::Banner::Create("p", adsdk::facebook::BannerHeight50);
  fbBanner->LoadAd();
  fbBanner->Show(adsdk::facebook::BannerPosition::Top);  // not loaded yet: nothing
  Frames(3);
  EXPECT_TRUE(admobBanner->isOnScreen()) << "an AdMob banner shows once loaded";
  EXPECT_FALSE(fbBanner->isOnScreen()) << "a Facebook banner waits to be shown";
  fbBanner->Show(adsdk::facebook::BannerPosition::Top);
  // Both banners are listed as on screen, yet neither is a full-screen ad, so Answer() finds
  // nothing to answer.
  EXPECT_EQ(sim.adsOnScreen().size(), 2u);
  EXPECT_FALSE(sim.fullScreenAdOnScreen());
  EXPECT_FALSE(sim.Answer(AdAnswer::Close));

  // A tapped banner: AdMob's opens, leaves for the advertiser and closes; Facebook's reports
  // the click, and its impression is logged once however often it is shown.
  admobBanner->onAdOpening.AddListener([this](auto&, auto&) { heard.push_back("admob opened"); });
  admobBanner->onAdLeavingApplication.AddListener([this](auto&, auto&) { heard.push_back("admob left"); });
  admobBanner->onAdClosed.AddListener([this](auto&, auto&) { heard.push_back("admob closed"); });
  fbBanner->onClicked = [this] { heard.push_back("facebook clicked"); };
  // Set only after the banner was first shown. The impression is still queued at this point, and
  // the callback is looked up on delivery, so it is heard all the same.
  fbBanner->onImpression = [this] { heard.push_back("facebook impression"); };
  fbBanner->Show(adsdk::facebook::BannerPosition::Top);  // already showing: no second impression
  EXPECT_TRUE(sim.ClickBanner(Network::AdMob));
  EXPECT_TRUE(sim.ClickBanner(Network::Facebook));
  // No Quill banner exists, so there is nothing to tap.
  EXPECT_FALSE(sim.ClickBanner(Network::Quill));
  Frames(1);
  // The impression is of the first showing, delivered with this frame's calls.
  EXPECT_THAT(heard,
              ElementsAre("facebook impression", "admob opened", "admob left", "admob closed", "facebook clicked"));
  EXPECT_EQ(sim.adsOnScreen().size(), 2u) << "a tapped banner stays";

  // A hidden banner cannot be tapped, but it keeps its ad: Show() brings it back without another
  // load.
  admobBanner->Hide();
  EXPECT_FALSE(admobBanner->isOnScreen());
  EXPECT_FALSE(sim.ClickBanner(Network::AdMob));
  admobBanner->Show();
  EXPECT_TRUE(admobBanner->isOnScreen());
  admobBanner->Destroy();
  fbBanner->Dispose();
  // Destroy() and Dispose() take their banners off the list at once, with no frame in between.
  EXPECT_THAT(sim.adsOnScreen(), IsEmpty());
}

TEST(SimulatorNames, ReadBackWhatTheHostPrints) {
  // Each name has to parse back to the value it was printed from, so a new enumerator needs both
  // directions and a place in these lists.
  for (Network n : {Network::AdMob, Network::Facebook, Network::Quill})
    EXPECT_EQ(adsdk::ParseNetwork(adsdk::NetworkName(n)), n);
  for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded, Format::Video})
    EXPECT_EQ(adsdk::ParseFormat(adsdk::FormatName(f)), f);
  EXPECT_EQ(adsdk::ParseAnswer("close"), AdAnswer::Close);
  // Parsing wants the exact spelling, capitals included; a near match gives no value.
  EXPECT_FALSE(adsdk::ParseNetwork("Admob"));
  EXPECT_FALSE(adsdk::ParseAnswer(""));
}

TEST(SimulatorLifetime, AnotherSimulatorStartsFresh) {
  engine::Engine engine;
  // Declared outside the block so that it outlives its simulator. As long as it is held, its
  // address cannot be given to a new object, which makes the comparison at the end meaningful.
  std::shared_ptr<adsdk::admob::RewardedVideo> first;
  {
    adsdk::NetworkSimulator sim(engine);
    first = adsdk::admob::RewardedVideo::Instance();
    EXPECT_EQ(first, adsdk::admob::RewardedVideo::Instance()) << "one shared object per run";
    // Leaves a load unanswered when the simulator is destroyed, so something is still outstanding
    // when the next frame runs.
    first->LoadAd({}, "unit");
  }
  EXPECT_FALSE(adsdk::admob::RewardedVideo::Instance()) << "no simulator, no SDK";
  engine.Frame(kStep);  // the old simulator's frame hook must stay quiet
  // A new simulator brings a new shared video instead of reviving the one from the run before.
  adsdk::NetworkSimulator second(engine);
  EXPECT_NE(adsdk::admob::RewardedVideo::Instance(), first);
}

}  // namespace
