// The ads manager over the simulated networks: start-up, requests and consent, single
// instance, every log line, and the rewarded routing from placement to receiver.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ads/AdsTestbed.h"
#include "platform/adsdk/Quill.h"
#include "profile/PlayerRecordsManager.h"

using ads_testing::AdsTestbed;
using ads_testing::RecordingReceiver;
using adsdk::AdAnswer;
using adsdk::Format;
using adsdk::LoadOutcome;
using adsdk::Network;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Gives all networks and formats the same answer. Tests call it before CreateManager, because the
// first loads go out in the manager's first frame, and then open chosen networks with SetFill.
void SetAll(AdsTestbed& bed, LoadOutcome outcome) {
  for (Network n : {Network::AdMob, Network::Facebook, Network::Quill})
    for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded, Format::Video})
      bed.sim.SetRule(n, f, {outcome, "No fill", 1, 0});
}

// The order here is the order in which RaisedFlags reports names, so checks that expect two flags
// depend on it.
const std::pair<const char*, bool AdsManager::*> kFlags[] = {
    {"mainMenuReward", &AdsManager::mainMenuReward},
    {"levelSelectionReward", &AdsManager::levelSelectionReward},
    {"characterSelectionReward", &AdsManager::characterSelectionReward},
    {"gunSelectionReward", &AdsManager::gunSelectionReward},
    {"gameplayNativeReward", &AdsManager::gameplayNativeReward},
    {"doubleReward", &AdsManager::doubleReward},
    {"skipLevel", &AdsManager::skipLevel},
};

// Reads the flags without lowering them, so a test that expects a second reward must clear the
// first one itself.
std::vector<std::string> RaisedFlags(const AdsManager& m) {
  std::vector<std::string> raised;
  for (const auto& [name, flag] : kFlags)
    if (m.*flag) raised.push_back(name);
  return raised;
}

// Runs the same start-up once per mode. The AdMob identifiers switch between the built-in test
// ones and the authored ones, while the Facebook and Quill identifiers are the authored ones in
// both.
TEST(AdsManagerStartUp, RequestsEachNetworkWithTheIdentifiersOfItsMode) {
  const AdSettings authored = ads_testing::AuthoredSettings();
  struct Case {
    AdMode mode;
    std::string app, banner, interstitial, rewarded;
  };
  const Case cases[] = {
      {AdMode::TestMode, AdsManager::TestAppId, AdsManager::TestBannerId, AdsManager::TestInterstitialId,
       AdsManager::TestRewardVideoId},
      {AdMode::LiveMode, authored.androidAppId, authored.androidBanner, authored.androidInterstitial,
       authored.androidRewardVideo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode == AdMode::TestMode ? "test mode" : "live mode");
    // A new testbed for each mode, so the recorded loads belong to this run alone.
    AdsTestbed bed;
    AdsManager& m = bed.CreateManager(c.mode);
    EXPECT_EQ(AdsManager::instance.get(), &m);
    EXPECT_EQ(m.testMode, c.mode == AdMode::TestMode);
    m.mainMenuReward = m.skipLevel = true;  // cleared by the first frame
    bed.Frames(1);

    EXPECT_EQ(bed.sim.admobAppId, c.app);
    EXPECT_EQ(bed.sim.quillGameId, authored.quillGameId);
    EXPECT_THAT(RaisedFlags(m), IsEmpty());
    // Quill's loads are left out, so what is checked is the order between the other two: both
    // interstitials before both rewarded videos, with AdMob ahead of Facebook in each pair.
    std::vector<std::pair<Network, Format>> order;
    for (const auto& l : bed.sim.loads())
      if (l.network != Network::Quill) order.emplace_back(l.network, l.format);
    EXPECT_THAT(
        order,
        ElementsAre(std::pair{Network::AdMob, Format::Interstitial}, std::pair{Network::Facebook, Format::Interstitial},
                    std::pair{Network::AdMob, Format::Rewarded}, std::pair{Network::Facebook, Format::Rewarded}))
        << "no banner at start-up";
    EXPECT_EQ(bed.LastLoad(Network::AdMob, Format::Interstitial)->unitId, c.interstitial);
    EXPECT_EQ(bed.LastLoad(Network::AdMob, Format::Rewarded)->unitId, c.rewarded);
    // Facebook placements are used as authored in both modes.
    EXPECT_EQ(bed.LastLoad(Network::Facebook, Format::Interstitial)->unitId, authored.fbAndroidInterstitial);
    EXPECT_EQ(bed.LastLoad(Network::Facebook, Format::Rewarded)->unitId, authored.fbAndroidRewardVideo);
    // No banner is requested at start-up, so each banner has to be asked for before its load can
    // be inspected.
    m.RequestAdmobBanner();
    EXPECT_EQ(bed.LastLoad(Network::AdMob, Format::Banner)->unitId, c.banner);
    m.ShowFacebookBanner();
    EXPECT_EQ(bed.LastLoad(Network::Facebook, Format::Banner)->unitId, authored.fbAndroidBanner);

    // The loads so far have been sent but not answered. Settling lets the simulated answers
    // arrive, after which the networks report ready.
    bed.Settle();
    EXPECT_TRUE(m.IsFacebookInterstitialAvailable());
    EXPECT_TRUE(m.IsFacebookRewardedVideoAvailable());
    EXPECT_TRUE(m.interstitial->IsLoaded());
    EXPECT_TRUE(m.IsAdmobRewardBasedVideoLoaded());
    EXPECT_TRUE(adsdk::Quill::IsReady());
  }
}

TEST(AdsManagerRequests, CarryTheEightSettingsInOrderAndTheConsentOfTheMoment) {
  AdsTestbed bed;
  // Set before the manager exists, because its first frame already sends requests that carry the
  // consent.
  PlayerRecordsManager::SetGDPRValue(1);  // less relevant ads
  AdsManager& m = bed.CreateManager();
  bed.Frames(1);
  const auto& request = *bed.LastLoad(Network::AdMob, Format::Interstitial)->request;
  EXPECT_THAT(request.settings,
              ElementsAre("test device SIMULATOR", "test device " + m.testDeviceId, "keyword game", "gender male",
                          "birthday 1985-1-1", "child-directed false", "extra color_bg=9B30FF", "extra npa=1"));
  // The rewarded video sent in the same first frame carries the same consent as the interstitial.
  EXPECT_EQ(bed.LastLoad(Network::AdMob, Format::Rewarded)->request->Extra("npa"), "1");

  // Consent is read at each load, whichever AdMob format loads.
  struct Case {
    int consent;
    const char* npa;
    // Each function must send a new AdMob load, since the check below looks at the latest load of
    // the format.
    std::function<void()> load;
    Format format;
  };
  // The consent was 1 at start-up and then alternates 0, 1, 0, 1, so a value remembered from the
  // previous load would fail in each row. The two banner rows show the change within one format.
  const Case cases[] = {
      {0, "0", [&] { m.ShowAdmobInterstitial(); }, Format::Interstitial},
      {1, "1", [&] { m.RequestAdmobRewardBasedVideo(); }, Format::Rewarded},
      {0, "0", [&] { m.RequestAdmobBanner(); }, Format::Banner},
      {1, "1", [&] { m.RequestAdmobBanner(); }, Format::Banner},
  };
  for (const auto& c : cases) {
    PlayerRecordsManager::SetGDPRValue(c.consent);
    c.load();
    EXPECT_EQ(bed.LastLoad(Network::AdMob, c.format)->request->Extra("npa"), c.npa);
  }
  // Consent reaches AdMob only.
  EXPECT_FALSE(bed.LastLoad(Network::Facebook, Format::Interstitial)->request);
}

TEST(AdsManagerInstance, LaterManagerRemovesItselfAndTouchesNothing) {
  AdsTestbed bed;
  AdsManager& first = bed.CreateManager();
  bed.Settle();
  first.mainMenuReward = true;
  // Both counts are taken before the second manager exists, so anything it requests or logs shows
  // up as a difference.
  const size_t loads = bed.sim.loads().size();
  const size_t log = bed.LogSize();

  // Held through a Ref because the object is about to be destroyed: the Ref then tests false,
  // where a plain reference would be left dangling.
  engine::Ref<AdsManager> second(bed.CreateManager(AdMode::LiveMode, "PlacedInAScene"));
  bed.Frames(2);
  EXPECT_FALSE(second) << "the later manager is gone";
  EXPECT_EQ(AdsManager::instance.get(), &first);
  EXPECT_EQ(bed.sim.loads().size(), loads) << "it requested nothing";
  // Start-up clears the reward flags, so a flag still raised shows that the second manager did not
  // run that step on the first one's state.
  EXPECT_TRUE(first.mainMenuReward);
  EXPECT_TRUE(first.IsFacebookInterstitialAvailable());
  EXPECT_FALSE(first.interstitialAd->isDisposed());
  // The second manager was created in live mode, so had it initialised AdMob, the live identifier
  // would appear here in place of the test one.
  EXPECT_EQ(bed.sim.admobAppId, AdsManager::TestAppId);
  // Its own (empty) objects go with it, with the usual destruction lines.
  EXPECT_THAT(bed.LogSince(log), ElementsAre("RewardedVideoAdTest was destroyed!", "InterstitialAdTest was destroyed!",
                                             "AdViewTest was destroyed!"));

  // Once the first one is destroyed, a new manager takes over.
  bed.engine.Destroy(first.gameObject());
  // The destruction is checked after a frame has run. From here on, `first` must not be used.
  bed.Frames(1);
  EXPECT_FALSE(AdsManager::instance);
  AdsManager& third = bed.CreateManager();
  // Checked with no call to Frames in between: a manager takes the instance on creation and does
  // not wait for its first frame.
  EXPECT_EQ(AdsManager::instance.get(), &third);
}

// Loads another scene under a settled manager and expects the same object with its loaded ads
// intact, since a video earned in one scene may be paid in the next.
TEST(AdsManagerInstance, SurvivesSceneLoads) {
  AdsTestbed bed;
  bed.engine.AddSceneToBuild("Menus", [](engine::Scene& s) { s.CreateObject("menu"); });
  AdsManager& m = bed.CreateManager();
  bed.Settle();
  bed.engine.LoadScene("Menus");
  bed.Frames(2);
  // Fatal on purpose: if the manager had gone with the old scene, the use of `m` below would touch
  // a destroyed object.
  ASSERT_TRUE(AdsManager::instance);
  EXPECT_EQ(AdsManager::instance.get(), &m);
  EXPECT_TRUE(m.IsFacebookRewardedVideoAvailable());
}

// Destroys a manager that has not created its ads and one that holds all three, and expects the
// same lines in the same order from both.
TEST(AdsManagerDestruction, WritesItsThreeLinesWithOrWithoutObjects) {
  const std::vector<std::string> lines{"RewardedVideoAdTest was destroyed!", "InterstitialAdTest was destroyed!",
                                       "AdViewTest was destroyed!"};
  {
    AdsTestbed bed;
    AdsManager& m = bed.CreateManager();
    bed.engine.Destroy(m.gameObject());  // before its first frame: it holds no object
    bed.Frames(1);
    // Counting from 0 takes in the whole log, so this also shows that creating a manager writes
    // nothing before its first frame.
    EXPECT_EQ(bed.LogSince(0), lines);
  }
  {
    AdsTestbed bed;
    AdsManager& m = bed.CreateManager();
    bed.Settle();
    // Start-up leaves the banner out, so it is shown here to give the manager a third object to
    // dispose of.
    m.ShowFacebookBanner();
    bed.Settle();
    // Copied out beforehand because `m` is unusable once destroyed. Through these handles the test
    // can still ask whether each ad was disposed of.
    auto video = m.rewardedVideoAd;
    auto interstitial = m.interstitialAd;
    auto banner = m.adView;
    const size_t from = bed.LogSize();
    bed.engine.Destroy(m.gameObject());
    bed.Frames(1);
    EXPECT_EQ(bed.LogSince(from), lines);
    EXPECT_TRUE(video->isDisposed());
    EXPECT_TRUE(interstitial->isDisposed());
    EXPECT_TRUE(banner->isDisposed());
    EXPECT_THAT(bed.sim.adsOnScreen(), IsEmpty());
  }
}

TEST(AdsManagerDestruction, SdkEventsNeverReachADestroyedManager) {
  AdsTestbed bed;
  AdsManager& first = bed.CreateManager();
  bed.Settle();
  bed.engine.Destroy(first.gameObject());
  bed.Frames(1);
  AdsManager& second = bed.CreateManager();
  bed.Settle();
  const size_t from = bed.LogSize();
  // The shared AdMob video still carries the first manager's listeners.
  second.rewardBasedVideo->LoadAd({}, "unit");
  bed.Settle();
  EXPECT_THAT(bed.LogSince(from), ElementsAre("HandleRewardBasedVideoLoaded event received"));
}

// Calls the handlers and callbacks by hand, one case after another on a single manager. The slice
// of log written by each case must match exactly, so an additional line fails just as a missing
// one does.
TEST(AdsManagerLog, EveryLineAsWritten) {
  AdsTestbed bed;
  SetAll(bed, LoadOutcome::Pending);  // no SDK answer interferes
  AdsManager& m = bed.CreateManager();
  bed.Frames(1);
  // One ad stands in as the sender for banner, interstitial and video handlers alike. The cases
  // that use it come before the one calling ShowAdmobInterstitial, which replaces m.interstitial
  // with a new object and would leave this reference behind.
  adsdk::admob::Ad& sender = *m.interstitial;
  const adsdk::admob::EventArgs none;
  const adsdk::admob::AdFailedToLoadEventArgs failed{"Request Error: No ad to show."};

  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> lines;
  };
  // The order of the Facebook rows matters. The activity is first destroyed while unclosed, which
  // logs a warning, then the ad is closed, and then the same destruction is expected to log
  // nothing. Moving the close to the front would silence the warning rows.
  const Case cases[] = {
      {"banner loaded", [&] { m.HandleAdLoaded(sender, none); }, {"HandleAdLoaded event received"}},
      {"banner failed",
       [&] { m.HandleAdFailedToLoad(sender, failed); },
       {"HandleFailedToReceiveAd event received with message: Request Error: No ad to show."}},
      {"banner opened", [&] { m.HandleAdOpened(sender, none); }, {"HandleAdOpened event received"}},
      {"banner closed", [&] { m.HandleAdClosed(sender, none); }, {"HandleAdClosed event received"}},
      {"banner left", [&] { m.HandleAdLeftApplication(sender, none); }, {"HandleAdLeftApplication event received"}},
      {"interstitial loaded",
       [&] { m.HandleInterstitialLoaded(sender, none); },
       {"HandleInterstitialLoaded event received"}},
      {"interstitial failed",
       [&] { m.HandleInterstitialFailedToLoad(sender, failed); },
       {"HandleInterstitialFailedToLoad event received with message: Request Error: No ad to show."}},
      {"interstitial opened",
       [&] { m.HandleInterstitialOpened(sender, none); },
       {"HandleInterstitialOpened event received"}},
      {"interstitial closed",
       [&] { m.HandleInterstitialClosed(sender, none); },
       {"HandleInterstitialClosed event received"}},
      {"interstitial left",
       [&] { m.HandleInterstitialLeftApplication(sender, none); },
       {"HandleInterstitialLeftApplication event received"}},
      {"video loaded",
       [&] { m.HandleRewardBasedVideoLoaded(sender, none); },
       {"HandleRewardBasedVideoLoaded event received"}},
      {"video failed",
       [&] { m.HandleRewardBasedVideoFailedToLoad(sender, failed); },
       {"HandleRewardBasedVideoFailedToLoad event received with message: Request Error: No ad to show."}},
      {"video opened",
       [&] { m.HandleRewardBasedVideoOpened(sender, none); },
       {"HandleRewardBasedVideoOpened event received"}},
      {"video started",
       [&] { m.HandleRewardBasedVideoStarted(sender, none); },
       {"HandleRewardBasedVideoStarted event received"}},
      {"video closed",
       [&] { m.HandleRewardBasedVideoClosed(sender, none); },
       {"HandleRewardBasedVideoClosed event received", "Closed Or Something else"}},
      {"video rewarded",
       [&] {
         // A whole amount is written without decimals, so 10 reads "10" and not "10.000000".
         m.HandleRewardBasedVideoRewarded(sender, {"coins", 10});
       },
       {"HandleRewardBasedVideoRewarded event received for 10 coins"}},
      {"video rewarded, fractional",
       [&] {
         // A fractional amount keeps its digits and is not rounded to a whole number.
         m.HandleRewardBasedVideoRewarded(sender, {"gems", 2.5});
       },
       {"HandleRewardBasedVideoRewarded event received for 2.5 gems"}},
      {"video left",
       [&] { m.HandleRewardBasedVideoLeftApplication(sender, none); },
       {"HandleRewardBasedVideoLeftApplication event received"}},
      {"no AdMob interstitial", [&] { m.ShowAdmobInterstitial(); }, {"Interstitial is not ready yet"}},
      {"no AdMob video", [&] { m.ShowAdmobRewardBasedVideo(5); }, {"Reward based video ad is not ready yet"}},
      {"fb interstitial loaded", [&] { m.interstitialAd->onLoaded(); }, {"Interstitial ad loaded."}},
      {"fb interstitial failed",
       [&] { m.interstitialAd->onFailed("No fill"); },
       {"Interstitial ad failed to load with error: No fill"}},
      {"fb interstitial impression", [&] { m.interstitialAd->onImpression(); }, {"Interstitial ad logged impression."}},
      {"fb interstitial clicked", [&] { m.interstitialAd->onClicked(); }, {"Interstitial ad clicked."}},
      {"fb interstitial destroyed unclosed",
       [&] { m.interstitialAd->onActivityDestroyed(); },
       {"Interstitial activity destroyed without being closed first.", "Game should resume."}},
      {"fb interstitial closed", [&] { m.interstitialAd->onClosed(); }, {"Interstitial ad did close."}},
      {"fb interstitial destroyed after close", [&] { m.interstitialAd->onActivityDestroyed(); }, {}},
      {"fb video loaded", [&] { m.rewardedVideoAd->onLoaded(); }, {"RewardedVideo ad loaded."}},
      {"fb video failed",
       [&] { m.rewardedVideoAd->onFailed("No fill"); },
       {"RewardedVideo ad failed to load with error: No fill"}},
      {"fb video impression", [&] { m.rewardedVideoAd->onImpression(); }, {"RewardedVideo ad logged impression."}},
      {"fb video clicked", [&] { m.rewardedVideoAd->onClicked(); }, {"RewardedVideo ad clicked."}},
      {"fb video validated",
       [&] { m.rewardedVideoAd->onServerValidated(); },
       {"Rewarded video ad validated by server"}},
      {"fb video not validated",
       [&] { m.rewardedVideoAd->onServerValidationFailed(); },
       {"Rewarded video ad not validated, or no response from server"}},
      {"fb video destroyed unclosed",
       [&] { m.rewardedVideoAd->onActivityDestroyed(); },
       {"Rewarded video activity destroyed without being closed first.",
        "Game should resume. User should not get a reward."}},
      {"fb video closed", [&] { m.rewardedVideoAd->onClosed(); }, {"Rewarded video ad did close."}},
      {"fb video destroyed after close", [&] { m.rewardedVideoAd->onActivityDestroyed(); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, so lines from earlier cases do not count.
    const size_t from = bed.LogSize();
    c.act();
    EXPECT_EQ(bed.LogSince(from), c.lines);
  }
  // The state left behind by the closing case in the table, checked once the whole sequence has
  // run.
  EXPECT_TRUE(m.didFbInterstitialClose);
  EXPECT_TRUE(m.interstitialAd->isDisposed()) << "a closed interstitial is disposed";
}

// ---------------------------------------------------------------- rewarded routing

struct Placement {
  const char* what;
  // The number handed to AskForRewardedVideo. When AdMob shows the video, the manager keeps it as
  // admobRewardPurpose to know which flag to raise.
  int code;
  // The function passed along with the code, used when the choice falls on Quill.
  void (AdsManager::*showQuill)();
  // How Facebook and AdMob pay: they raise this flag for a screen to poll. The name must match an
  // entry of kFlags.
  const char* flag;
  // Quill takes another way and calls the receiver directly, so these lists apply to it alone.
  std::vector<std::string> finished;     // receiver calls when a Quill video is finished
  std::vector<std::string> notFinished;  // ... skipped or failed
  // Holds just the lines containing "Handler", because Ask filters the log that way.
  std::vector<std::string> finishedLog;
};

// One row per reward. The two mission rewards share one failure call, the coin screens have a
// refusal of their own, and the gameplay row expects no receiver call in either case. The Facebook
// test picks the main menu row by its index 4, so reordering the rows changes what it covers.
const Placement kPlacements[] = {
    {"double reward",
     3,
     &AdsManager::ShowQuillRewardedVideoForDoubleReward,
     "doubleReward",
     {"DoubleTheReward"},
     {"RewardedVideoFailed"},
     {}},
    {"skip mission",
     2,
     &AdsManager::ShowQuillRewardedVideoForSkipLevel,
     "skipLevel",
     {"SkipTheLevel"},
     {"RewardedVideoFailed"},
     {}},
    {"character coins",
     4,
     &AdsManager::ShowQuillRewardedVideoForCharacterSelectCoins,
     "characterSelectionReward",
     {"YesCharacterSelectionReward"},
     {"NoCharacterSelectionReward"},
     {"Character Select Handler"}},
    {"weapon coins",
     7,
     &AdsManager::ShowQuillRewardedVideoForGunSelectCoins,
     "gunSelectionReward",
     {"YesGunSelectionReward"},
     {"NoGunSelectionReward"},
     {}},
    {"main menu coins",
     5,
     &AdsManager::ShowQuillRewardedVideoForMainMenu,
     "mainMenuReward",
     {"YesMainMenuReward"},
     {"NoMainMenuReward"},
     {"Main Menu Handler"}},
    {"mission selection coins",
     6,
     &AdsManager::ShowQuillRewardedVideoForLevelSelection,
     "levelSelectionReward",
     {"YesLevelSelectReward"},
     {"NoLevelSelectReward"},
     {"Level Selection Handler"}},
    {"gameplay coins",
     1,
     &AdsManager::ShowQuillRewardedVideoForGameplayCoins,
     "gameplayNativeReward",
     {},
     {},
     {"Gameplay Coins Handler"}},
};

struct Outcome {
  // What AskForRewardedVideo returned. It can be true with nothing on screen, so it is kept apart
  // from the list of visible ads.
  bool asked = false;
  std::vector<std::string> onScreen;  // "network format"
  std::vector<std::string> flags;
  std::vector<std::string> calls;
  std::vector<std::string> log;  // lines written after the answer
};

// Asks for a video at one placement with only `ready` networks filling, answers it, and
// reports what came of it. The stand-in receiver is active and the current mission.
Outcome Ask(const Placement& p, const std::vector<Network>& ready, std::optional<AdAnswer> answer) {
  // A testbed of its own for each question, so no flag, load or log line leaks from one placement
  // to the next.
  AdsTestbed bed;
  // Everything fails first and the chosen networks are opened afterwards; the other way round this
  // would close them again.
  SetAll(bed, LoadOutcome::Fail);
  for (Network n : ready)
    for (Format f : {Format::Interstitial, Format::Rewarded, Format::Video}) bed.sim.SetFill(n, f, true);
  AdsManager& m = bed.CreateManager();
  auto& receiver = bed.engine.CreateObject("screen").AddComponent<RecordingReceiver>();
  // The mission placements deliver to the current receiver and the coin screens to an active one,
  // so this single object can serve all rows.
  MissionRewardReceiver::SetCurrent(receiver);
  // The loads must be answered before the question is put, or no network would count as ready.
  bed.Settle();

  Outcome out;
  out.asked = m.AskForRewardedVideo(p.code, p.showQuill);
  // Read before the answer, which takes the ad off the screen.
  for (const auto& ad : bed.sim.adsOnScreen())
    out.onScreen.push_back(std::string(adsdk::NetworkName(ad.network)) + " " + adsdk::FormatName(ad.format));
  const size_t from = bed.LogSize();
  if (answer) bed.Answer(*answer);
  bed.Frames(1);
  out.flags = RaisedFlags(m);
  out.calls = receiver.calls;
  // The search respects case, so "HandleRewardBasedVideoClosed" does not match: its "Handle" is
  // followed by a capital R. What remains are the placements' own lines, such as "Main Menu
  // Handler".
  for (const auto& line : bed.LogSince(from))
    if (line.find("Handler") != std::string::npos) out.log.push_back(line);
  return out;
}

// Facebook comes first when all three networks are ready, and here a close counts as earning the
// reward. The payment is a raised flag, with no call to the receiver.
TEST(RewardedRouting, FacebookFirstAndItsClosePays) {
  for (const auto& p : kPlacements) {
    SCOPED_TRACE(p.what);
    // Every network ready: Facebook still wins; closing early still pays.
    const Outcome out = Ask(p, {Network::Facebook, Network::Quill, Network::AdMob}, AdAnswer::Close);
    EXPECT_TRUE(out.asked);
    EXPECT_THAT(out.onScreen, ElementsAre("facebook rewarded"));
    EXPECT_THAT(out.flags, ElementsAre(p.flag));
    EXPECT_THAT(out.calls, IsEmpty()) << "flags wait for the screen's own frame";
  }
  // A video whose host activity dies without a close pays nothing.
  EXPECT_THAT(Ask(kPlacements[4], {Network::Facebook}, AdAnswer::Fail).flags, IsEmpty());
}

// With Facebook empty, Quill is preferred to AdMob. Its result reaches the receiver at once and
// raises no flag, the opposite of the other two networks.
TEST(RewardedRouting, QuillDefaultPlacementSecondResultsGoStraightToTheScreen) {
  for (const auto& p : kPlacements) {
    SCOPED_TRACE(p.what);
    const Outcome finished = Ask(p, {Network::Quill, Network::AdMob}, AdAnswer::Watch);
    EXPECT_THAT(finished.onScreen, ElementsAre("quill rewarded"));
    EXPECT_EQ(finished.calls, p.finished);
    EXPECT_EQ(finished.log, p.finishedLog);
    EXPECT_THAT(finished.flags, IsEmpty());
    // Anything short of a finished video counts as not earned, so closing, which pays on Facebook,
    // brings the refusal here.
    for (AdAnswer a : {AdAnswer::Skip, AdAnswer::Close, AdAnswer::Fail}) {
      const Outcome lost = Ask(p, {Network::Quill}, a);
      EXPECT_EQ(lost.calls, p.notFinished);
      EXPECT_THAT(lost.log, IsEmpty());
    }
  }
}

// Quill is chosen by its default placement, the Video format, but what it plays is the rewarded
// one. With the first ready and the second not, the request counts as handled although nobody sees
// a video.
TEST(RewardedRouting, QuillDefaultReadyButRewardedPlacementNotShowsNothing) {
  AdsTestbed bed;
  SetAll(bed, LoadOutcome::Fail);
  bed.sim.SetFill(Network::Quill, Format::Video, true);
  // AdMob is given a video so that the empty screen below cannot be explained by AdMob having
  // none.
  bed.sim.SetFill(Network::AdMob, Format::Rewarded, true);
  AdsManager& m = bed.CreateManager();
  bed.Settle();
  const size_t from = bed.LogSize();
  // True tells the caller that a network was chosen, not that an ad is on screen.
  EXPECT_TRUE(m.AskForRewardedVideo(5, &AdsManager::ShowQuillRewardedVideoForMainMenu));
  EXPECT_THAT(bed.sim.adsOnScreen(), IsEmpty()) << "AdMob is not tried";
  EXPECT_THAT(bed.LogSince(from), IsEmpty());
}

// AdMob is reached when the other two have nothing. It pays by flag as Facebook does, but a video
// closed early earns nothing.
TEST(RewardedRouting, AdmobLastAndOnlyAWatchedVideoPays) {
  for (const auto& p : kPlacements) {
    SCOPED_TRACE(p.what);
    const Outcome watched = Ask(p, {Network::AdMob}, AdAnswer::Watch);
    EXPECT_THAT(watched.onScreen, ElementsAre("admob rewarded"));
    EXPECT_THAT(watched.flags, ElementsAre(p.flag));
    for (AdAnswer a : {AdAnswer::Skip, AdAnswer::Close, AdAnswer::Fail})
      EXPECT_THAT(Ask(p, {Network::AdMob}, a).flags, IsEmpty());
  }
}

// With nothing to show, the return value is false and no receiver is told, so the caller has to
// inform the player. No answer is passed in, as there is no ad to answer.
TEST(RewardedRouting, NoNetworkReadyLeavesItToTheCaller) {
  for (const auto& p : kPlacements) {
    SCOPED_TRACE(p.what);
    const Outcome out = Ask(p, {}, std::nullopt);
    EXPECT_FALSE(out.asked);
    EXPECT_THAT(out.onScreen, IsEmpty());
    EXPECT_THAT(out.calls, IsEmpty());
  }
}

TEST(RewardedRouting, QuillResultWithNoScreenToReceiveItIsDropped) {
  AdsTestbed bed;
  SetAll(bed, LoadOutcome::Fail);
  bed.sim.SetFill(Network::Quill, Format::Video, true);
  bed.sim.SetFill(Network::Quill, Format::Rewarded, true);
  AdsManager& m = bed.CreateManager();
  auto& receiver = bed.engine.CreateObject("characters").AddComponent<RecordingReceiver>();
  bed.Settle();
  // Fatal if nothing was shown, because the checks below would then pass without testing anything.
  ASSERT_TRUE(m.AskForRewardedVideo(4, &AdsManager::ShowQuillRewardedVideoForCharacterSelectCoins));
  // Switched off between the show and its result, so the test shows that the receiver is looked
  // for when the result arrives and not when the video was requested.
  receiver.gameObject().SetActive(false);  // the player left the screen meanwhile
  const size_t from = bed.LogSize();
  bed.Answer(AdAnswer::Watch);
  EXPECT_THAT(receiver.calls, IsEmpty());
  // The "Character Select Handler" line is missing as well, so a dropped result leaves no trace in
  // the log.
  EXPECT_THAT(bed.LogSince(from), IsEmpty());

  // No mission controller: the mission placements drop theirs too.
  bed.Settle();
  // This receiver was not made the current mission's, and for the mission placements that alone is
  // enough to drop the result.
  ASSERT_TRUE(m.AskForRewardedVideo(3, &AdsManager::ShowQuillRewardedVideoForDoubleReward));
  bed.Answer(AdAnswer::Watch);
  EXPECT_THAT(receiver.calls, IsEmpty());
}

// Follows admobRewardPurpose through a series of direct shows, without the choice between
// networks. The steps build on each other: the code 6 recorded early is still the one paid later
// on.
TEST(RewardedRouting, AdmobPaysThePurposeOfTheLatestShowThatFoundAVideo) {
  AdsTestbed bed;
  SetAll(bed, LoadOutcome::Fail);
  bed.sim.SetFill(Network::AdMob, Format::Rewarded, true);
  AdsManager& m = bed.CreateManager();
  bed.Settle();

  m.ShowAdmobRewardBasedVideo(4);
  EXPECT_EQ(m.admobRewardPurpose, 4);
  // The first show ends unrewarded, so its code 4 must leave no flag behind when the next video is
  // watched.
  bed.Answer(AdAnswer::Close);
  bed.Settle();                                              // reloaded since the show
  // The video loaded above stays usable for the next show; it is the load after it that fails,
  // which sets up the step with nothing loaded.
  bed.sim.SetFill(Network::AdMob, Format::Rewarded, false);  // for the reload that follows
  m.ShowAdmobRewardBasedVideo(6);
  EXPECT_EQ(m.admobRewardPurpose, 6);
  bed.Answer(AdAnswer::Watch);
  EXPECT_THAT(RaisedFlags(m), ElementsAre("levelSelectionReward"));
  // No screen polls here, so the flag is lowered by hand. Left up, it would hide whether a later
  // video raised it again.
  m.levelSelectionReward = false;

  // Nothing loaded: the code is not recorded, and a new load starts anyway.
  bed.Settle();
  const int loads = bed.Loads(Network::AdMob, Format::Rewarded);
  // Confirms the starting point of this step: the reload after the last show has failed.
  ASSERT_FALSE(m.IsAdmobRewardBasedVideoLoaded());
  m.ShowAdmobRewardBasedVideo(5);
  // The code 5 was passed but no video was found, so the recorded code stays 6.
  EXPECT_EQ(m.admobRewardPurpose, 6);
  EXPECT_EQ(bed.Loads(Network::AdMob, Format::Rewarded), loads + 1);

  // A show without a code pays the code of the last one.
  bed.sim.SetFill(Network::AdMob, Format::Rewarded, true);
  // The earlier load has already failed, and allowing fills does not revive it, so a new one is
  // requested.
  m.RequestAdmobRewardBasedVideo();
  bed.Settle();
  // Takes no code, so the 6 left from the earlier show decides which flag goes up.
  m.ShowAdmobRewardedVideo();
  bed.Answer(AdAnswer::Watch);
  EXPECT_THAT(RaisedFlags(m), ElementsAre("levelSelectionReward"));
  EXPECT_EQ(m.admobRewardPurpose, 6);

  // Any other code pays nothing.
  bed.Settle();
  m.levelSelectionReward = false;
  // No placement uses 9. The video plays and is watched, yet no flag goes up.
  m.ShowAdmobRewardBasedVideo(9);
  bed.Answer(AdAnswer::Watch);
  EXPECT_THAT(RaisedFlags(m), IsEmpty());
}

// Polls its flag as a coin screen does: only while active, lowering it before it pays.
class MenuPoller : public engine::Component {
 public:
  // A count and not a yes or no, so that paying twice for one flag would be noticed.
  int paid = 0;

 protected:
  void Update() override {
    // Looked up in each frame because there may be no manager, in which case the frame does
    // nothing.
    AdsManager* ads = AdsManager::instance.get();
    if (ads && ads->mainMenuReward) {
      ads->mainMenuReward = false;
      ++paid;
    }
  }
};

TEST(RewardFlags, RaisedWhileTheScreenIsAwayArePaidOnceItIsBackAfterASceneLoad) {
  AdsTestbed bed;
  // Filled in by the scene's builder when "Menus" is loaded, and null until then.
  MenuPoller* poller = nullptr;
  bed.engine.AddSceneToBuild("Menus",
                             [&](engine::Scene& s) { poller = &s.CreateObject("menu").AddComponent<MenuPoller>(); });
  AdsManager& m = bed.CreateManager();
  bed.Settle();
  // No rule has been changed here, so Facebook takes the request and the reward arrives as a flag
  // that can wait. A Quill result would have been dropped for want of a receiver.
  ASSERT_TRUE(m.AskForRewardedVideo(5, &AdsManager::ShowQuillRewardedVideoForMainMenu));
  bed.Answer(AdAnswer::Watch);
  // Several frames pass with nobody polling, to show that the flag does not expire and that the
  // manager's own frames do not clear it.
  bed.Frames(10);
  EXPECT_TRUE(m.mainMenuReward) << "no screen has taken it";

  bed.engine.LoadScene("Menus");
  // Gives the scene time to load and the new object time to poll.
  bed.Frames(3);
  ASSERT_NE(poller, nullptr);
  EXPECT_EQ(poller->paid, 1);
  EXPECT_FALSE(m.mainMenuReward);
  // More frames of polling, in which a flag that had not been lowered would pay again.
  bed.Frames(5);
  EXPECT_EQ(poller->paid, 1) << "one flag pays once";
}

// Polls the two mission flags as the mission controller does, in one frame.
class MissionPoller : public engine::Component {
 public:
  // Each call is stored with its frame number, which lets the test tell one frame from two.
  std::vector<std::pair<long long, std::string>> calls;

 protected:
  void Update() override {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) return;
    // Two separate tests and no else, so a frame that finds both flags raised handles both, the
    // doubling first.
    if (ads->doubleReward) {
      ads->doubleReward = false;
      calls.emplace_back(engine::Time::frameCount(), "GoogleRewardDouble");
    }
    if (ads->skipLevel) {
      ads->skipLevel = false;
      calls.emplace_back(engine::Time::frameCount(), "SkipTheLevel");
    }
  }
};

TEST(RewardFlags, BothMissionFlagsRaisedTogetherArePaidInOneFrame) {
  AdsTestbed bed;
  AdsManager& m = bed.CreateManager();
  auto& mission = bed.engine.CreateObject("mission").AddComponent<MissionPoller>();
  // Kept inactive so it does not poll yet; otherwise the first flag would be taken before the
  // second one is raised.
  mission.gameObject().SetActive(false);
  bed.Settle();
  ASSERT_TRUE(m.AskForRewardedVideo(3, &AdsManager::ShowQuillRewardedVideoForDoubleReward));  // Facebook
  // On Facebook a close pays, so this raises doubleReward.
  bed.Answer(AdAnswer::Close);
  bed.Settle();
  ASSERT_FALSE(m.IsFacebookRewardedVideoAvailable()) << "its successor has not been asked for yet";
  bed.sim.SetFill(Network::Quill, Format::Video, false);
  bed.sim.Answer(AdAnswer::Watch);  // nothing on screen: a no-op
  // Asks AdMob directly with code 2, the mission skip, while doubleReward is still up.
  m.ShowAdmobRewardBasedVideo(2);
  bed.Answer(AdAnswer::Watch);
  EXPECT_THAT(RaisedFlags(m), ElementsAre("doubleReward", "skipLevel"));

  mission.gameObject().SetActive(true);
  bed.Frames(2);
  // Fatal, because the lines below index both entries.
  ASSERT_EQ(mission.calls.size(), 2u);
  EXPECT_EQ(mission.calls[0].second, "GoogleRewardDouble");
  EXPECT_EQ(mission.calls[1].second, "SkipTheLevel");
  // Equal frame numbers mean that neither reward had to wait for another frame.
  EXPECT_EQ(mission.calls[0].first, mission.calls[1].first);
}

// ---------------------------------------------------------------- interstitials and banners

TEST(FacebookRequests, FollowEachShowAfterOneSecondOfGameTimeFrozenWhilePaused) {
  AdsTestbed bed;
  AdsManager& m = bed.CreateManager();
  bed.Settle();
  ASSERT_TRUE(m.IsFacebookInterstitialAvailable());
  // Later counts are compared with this one, so the loads made at start-up do not matter.
  const int before = bed.Loads(Network::Facebook, Format::Interstitial);

  // Stops game time while frames go on running, so a delay measured in game time makes no
  // progress.
  bed.engine.time().timeScale = 0;  // the pause screen
  m.ShowFacebookInterstitial();
  EXPECT_FALSE(m.IsFacebookInterstitialAvailable());
  EXPECT_TRUE(bed.sim.fullScreenAdOnScreen());
  bed.Answer(AdAnswer::Close);
  EXPECT_TRUE(m.didFbInterstitialClose);
  // Far more frames than the delay needs when time runs, and still no request goes out.
  bed.Frames(600);
  EXPECT_EQ(bed.Loads(Network::Facebook, Format::Interstitial), before);

  bed.engine.time().timeScale = 1;
  // Just short of the second. The 10 frames that follow carry it past, 65 in all, so the test
  // brackets the delay without depending on the exact frame.
  bed.Frames(55);
  EXPECT_EQ(bed.Loads(Network::Facebook, Format::Interstitial), before);
  bed.Frames(10);
  EXPECT_EQ(bed.Loads(Network::Facebook, Format::Interstitial), before + 1);
  bed.Settle();
  EXPECT_TRUE(m.IsFacebookInterstitialAvailable());

  // With nothing loaded, every attempt schedules one request; the newest object is held.
  m.isFbInterstitialLoaded = false;
  // Loads that stay unanswered can be counted as pending afterwards.
  bed.sim.SetRule(Network::Facebook, Format::Interstitial, {LoadOutcome::Pending, "", 0, 0});
  for (int i = 0; i < 3; ++i) m.ShowFacebookInterstitial();
  EXPECT_FALSE(bed.sim.fullScreenAdOnScreen());
  bed.Frames(65);
  // One request from the first part and one for each of the three attempts: 1 + 3 = 4. Attempts
  // made close together are not merged.
  EXPECT_EQ(bed.Loads(Network::Facebook, Format::Interstitial), before + 4);
  EXPECT_EQ(bed.sim.PendingLoads(Network::Facebook, Format::Interstitial), 3);

  // The rewarded video follows the same rule.
  const int videos = bed.Loads(Network::Facebook, Format::Rewarded);
  // The code plays no part in the timing; what counts is that one show leads to one new request.
  m.ShowFacebookRewardedVideo(5);
  bed.Answer(AdAnswer::Close);
  bed.Frames(65);
  EXPECT_EQ(bed.Loads(Network::Facebook, Format::Rewarded), videos + 1);
}

TEST(Interstitials, AdmobShowAlwaysStartsTheNextLoad) {
  AdsTestbed bed;
  // Keeps the start-up load unanswered, so the first show is certain to find nothing ready.
  bed.sim.SetRule(Network::AdMob, Format::Interstitial, {LoadOutcome::Pending, "", 0, 0});
  AdsManager& m = bed.CreateManager();
  bed.Settle();
  // A second handle on the first object, which lets the test check that it was replaced and
  // destroyed.
  auto old = m.interstitial;
  const size_t from = bed.LogSize();
  m.ShowAdmobInterstitial();
  EXPECT_THAT(bed.LogSince(from), ElementsAre("Interstitial is not ready yet"));
  EXPECT_FALSE(bed.sim.fullScreenAdOnScreen());
  EXPECT_NE(m.interstitial, old) << "a new object for the new load";
  EXPECT_TRUE(old->isDestroyed());
  // One load from start-up and one from the show that found nothing.
  EXPECT_EQ(bed.Loads(Network::AdMob, Format::Interstitial), 2);

  // A loaded one shows, and its successor loads while it is on screen.
  bed.sim.SetFill(Network::AdMob, Format::Interstitial, true);
  // The load under way was sent under the old rule and stays unanswered. This show replaces it
  // with one that will be filled.
  m.ShowAdmobInterstitial();
  bed.Settle();
  ASSERT_TRUE(m.interstitial->IsLoaded());
  m.ShowAdmobInterstitial();
  // Fatal, because the next line reads the first entry.
  ASSERT_EQ(bed.sim.adsOnScreen().size(), 1u);
  EXPECT_EQ(bed.sim.adsOnScreen()[0].network, Network::AdMob);
  // Exactly one load is waiting, that of the successor. It was started by the show itself and not
  // by the close, which comes later.
  EXPECT_EQ(bed.sim.PendingLoads(Network::AdMob, Format::Interstitial), 1);
  const size_t shown = bed.LogSize();
  bed.Answer(AdAnswer::Close);
  // The replaced object still reports its own showing and close.
  EXPECT_THAT(bed.LogSince(shown),
              ElementsAre("HandleInterstitialOpened event received", "HandleInterstitialClosed event received"));
}

// Sets the two kinds of banner side by side. Hiding the Facebook one discards it, so showing it
// again means a new load, while the AdMob one is hidden and shown again as the same object.
TEST(Banners, EachShowReplacesTheFacebookBannerAndAdmobBannersFollowTheirOperations) {
  AdsTestbed bed;
  AdsManager& m = bed.CreateManager();
  bed.Settle();
  m.HideFacebookBanner();  // none yet: nothing happens
  // With no banner requested yet, the AdMob calls must also pass without effect, and in particular
  // must not start a load that would later appear.
  m.ShowAdmobBanner();
  m.HideAdmobBanner();
  EXPECT_THAT(bed.sim.adsOnScreen(), IsEmpty());

  m.ShowFacebookBanner();
  // Kept so that the test can see the first banner disposed of once the second show has replaced
  // it.
  auto first = m.adView;
  m.ShowFacebookBanner();
  EXPECT_TRUE(first->isDisposed());
  EXPECT_THAT(bed.sim.adsOnScreen(), IsEmpty()) << "shown only once loaded";
  bed.Settle();
  // Two shows leave one banner, since the replaced one does not turn up when the answers arrive.
  ASSERT_EQ(bed.sim.adsOnScreen().size(), 1u);
  EXPECT_TRUE(m.adView->isOnScreen());
  m.HideFacebookBanner();
  EXPECT_THAT(bed.sim.adsOnScreen(), IsEmpty());
  // The manager lets go of the object, so there is nothing left to show again.
  EXPECT_FALSE(m.adView);

  m.RequestAdmobBanner();
  auto admobFirst = m.bannerView;
  m.RequestAdmobBanner();
  EXPECT_TRUE(admobFirst->isDestroyed());
  const size_t from = bed.LogSize();
  bed.Settle();
  // One line for two requests: the destroyed first banner no longer reports its load.
  EXPECT_THAT(bed.LogSince(from), ElementsAre("HandleAdLoaded event received"));
  // The banner appears as soon as it has loaded; no call to ShowAdmobBanner was needed.
  EXPECT_TRUE(m.bannerView->isOnScreen());
  m.HideAdmobBanner();
  EXPECT_FALSE(m.bannerView->isOnScreen());
  // Brings the hidden banner back at once, with no new request and no settling.
  m.ShowAdmobBanner();
  EXPECT_TRUE(m.bannerView->isOnScreen());
  EXPECT_EQ(bed.sim.adsOnScreen().size(), 1u);
}

}  // namespace
