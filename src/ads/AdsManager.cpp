/*
 * Loads, shows and reloads ads from AdMob, Facebook and Quill, and turns finished videos into
 * rewards. Awake settles which manager serves the run, and Start brings up the SDKs and makes the
 * first requests; after that the AdMob and Facebook methods that show interstitials and rewarded
 * videos also ask for the next ad. A Facebook or AdMob video stores a purpose code when shown, and
 * a later event raises the matching reward flag. A Quill result skips the flags and calls a method
 * on the receiving screen.
 */
#include "ads/AdsManager.h"

#include <charconv>
#include <string>

#include "ads/RewardReceivers.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerRecordsManager.h"

using adsdk::ShowResult;
namespace admob = adsdk::admob;
namespace facebook = adsdk::facebook;

// Empty until the first Awake claims it.
engine::Ref<AdsManager> AdsManager::instance;

namespace {

// SDK objects outlive the manager (the AdMob rewarded video lives as long as the SDK), so
// every handler they hold reaches it through a weak handle and drops the event once it is gone.
template <class Args>
auto Bound(AdsManager& manager, void (AdsManager::*handler)(admob::Ad&, const Args&)) {
  // Args is deduced from the handler's signature, so this one wrapper serves plain events, load
  // failures and rewards.
  return [self = engine::Ref<AdsManager>(manager), handler](admob::Ad& sender, const Args& args) {
    if (AdsManager* m = self.get()) (m->*handler)(sender, args);
  };
}

// The shortest decimal that reads back as the same number: "10", "0.5".
std::string Decimal(double value) {
  // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so 32
  // are enough. to_chars writes no terminating null, which is why the string is built from the end
  // pointer.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::to_string(value);
}

void Log(const std::string& line) { engine::Engine::Current().log().Line(line); }

// A Quill result goes straight to the screen that asked; with that screen gone it is dropped.
template <class Screen>
void Route(Screen* screen, ShowResult result, void (Screen::*paid)(), void (Screen::*unpaid)(),
           const char* paidLine = nullptr) {
  if (!screen) return;
  // Only Finished pays. Any other result calls the unpaid method, so a screen that is still there
  // gets exactly one of the two calls.
  if (result == ShowResult::Finished) {
    (screen->*paid)();
    if (paidLine) Log(paidLine);
  } else {
    (screen->*unpaid)();
  }
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void AdsManager::Awake() {
  // An earlier manager already marked for destruction does not count, so this one can take its
  // place.
  if (instance && instance.get() != this && !instance->IsMarkedForDestroy()) {
    // The first manager of the run keeps its ads and flags; this one takes no part (an
    // object marked for destruction gets no Start).
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  // Fixed here, ahead of Start and the requests that pick their unit ids by it. A later change of
  // adMode does not reach testMode through this code.
  testMode = adMode == AdMode::TestMode;
  // Keeps the object through scene loads, so loaded ads, pending purposes and raised flags carry
  // over from one screen to the next.
  engine().DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
  // The SDK is initialized before its rewarded video is fetched and before the first load below.
  admob::Sdk::Initialize(testMode ? TestAppId : androidAppId);
  // Screens ask the Quill network whether it is ready, so it must be up before any menu.
  adsdk::Quill::Initialize(quillGameId, testMode);

  rewardBasedVideo = admob::RewardedVideo::Instance();
  // The AdMob rewarded video is one shared object, so its handlers are attached once here.
  // Attaching them in RequestAdmobRewardBasedVideo would add another set on every load, and one
  // event would then be handled several times.
  if (rewardBasedVideo) {
    rewardBasedVideo->onAdLoaded.AddListener(Bound(*this, &AdsManager::HandleRewardBasedVideoLoaded));
    rewardBasedVideo->onAdFailedToLoad.AddListener(Bound(*this, &AdsManager::HandleRewardBasedVideoFailedToLoad));
    rewardBasedVideo->onAdOpening.AddListener(Bound(*this, &AdsManager::HandleRewardBasedVideoOpened));
    rewardBasedVideo->onAdStarted.AddListener(Bound(*this, &AdsManager::HandleRewardBasedVideoStarted));
    rewardBasedVideo->onAdRewarded.AddListener(Bound(*this, &AdsManager::HandleRewardBasedVideoRewarded));
    rewardBasedVideo->onAdClosed.AddListener(Bound(*this, &AdsManager::HandleRewardBasedVideoClosed));
    rewardBasedVideo->onAdLeavingApplication.AddListener(
        Bound(*this, &AdsManager::HandleRewardBasedVideoLeftApplication));
  }

  RequestAdmobInterstitial();
  RequestFacebookInterstitial();
  // Clears the flags before the first rewarded videos are requested.
  RewardToFalse();
  RequestAdmobRewardBasedVideo();
  // Otherwise nothing ever asks for the first Facebook video and its branch is never used.
  RequestFacebookRewardedVideo();
}

// A manager turned away in Awake never ran Start, so these pointers can be null. The log lines are
// written either way.
void AdsManager::OnDestroy() {
  if (rewardedVideoAd) rewardedVideoAd->Dispose();
  Log("RewardedVideoAdTest was destroyed!");
  if (interstitialAd) interstitialAd->Dispose();
  Log("InterstitialAdTest was destroyed!");
  if (adView) adView->Dispose();
  Log("AdViewTest was destroyed!");
}

// ---------------------------------------------------------------- requests

admob::AdRequest AdsManager::CreateAdRequest() const {
  // Shared by the AdMob banner, interstitial and rewarded video, so a change here reaches all
  // three; the Facebook and Quill calls do not use it. Both test devices are added whatever the
  // mode.
  return admob::AdRequest::Builder()
      .AddTestDevice(std::string(admob::AdRequest::TestDeviceSimulator))
      .AddTestDevice(testDeviceId)
      .AddKeyword("game")
      .SetGender(admob::Gender::Male)
      .SetBirthday({1985, 1, 1})
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      // Consent is read at every load: the player may have answered since the last one.
      .AddExtra("npa", std::to_string(PlayerRecordsManager::GetGDPRValue()))
      .Build();
}

void AdsManager::RequestAdmobInterstitial() {
  const std::string unitId = testMode ? TestInterstitialId : androidInterstitial;
  // Each request makes a new ad object. The old one is destroyed while its pointer is still held,
  // and the handlers have to be attached again because they belong to the ad, not to the manager.
  if (interstitial) interstitial->Destroy();
  interstitial = admob::Interstitial::Create(unitId);
  interstitial->onAdLoaded.AddListener(Bound(*this, &AdsManager::HandleInterstitialLoaded));
  interstitial->onAdFailedToLoad.AddListener(Bound(*this, &AdsManager::HandleInterstitialFailedToLoad));
  interstitial->onAdOpening.AddListener(Bound(*this, &AdsManager::HandleInterstitialOpened));
  interstitial->onAdClosed.AddListener(Bound(*this, &AdsManager::HandleInterstitialClosed));
  interstitial->onAdLeavingApplication.AddListener(Bound(*this, &AdsManager::HandleInterstitialLeftApplication));
  // Comes after the listeners, so even a result that arrives at once finds them in place.
  interstitial->LoadAd(CreateAdRequest());
}

void AdsManager::ShowAdmobInterstitial() {
  if (interstitial && interstitial->IsLoaded())
    interstitial->Show();
  else
    Log("Interstitial is not ready yet");
  // Runs on both paths, so a load that failed earlier is tried again by the next call.
  RequestAdmobInterstitial();
}

void AdsManager::ShowFacebookOrAdmobInterstitial() {
  // Only the chosen network is shown and asked for a new ad; an AdMob interstitial already loaded
  // stays ready while Facebook serves the call.
  if (IsFacebookInterstitialAvailable())
    ShowFacebookInterstitial();
  else
    ShowAdmobInterstitial();
}

void AdsManager::RequestAdmobRewardBasedVideo() {
  if (!rewardBasedVideo) return;
  // Only loads: the object and its handlers stay the same from one video to the next.
  rewardBasedVideo->LoadAd(CreateAdRequest(), testMode ? TestRewardVideoId : androidRewardVideo);
}

// Also false when the SDK gave no rewarded video, so a caller that gets true may use the pointer
// directly.
bool AdsManager::IsAdmobRewardBasedVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void AdsManager::RequestAdmobBanner() {
  const std::string unitId = testMode ? TestBannerId : androidBanner;
  // Once the pointer is overwritten, nothing here could hide or destroy the earlier banner, so it
  // goes first.
  if (bannerView) bannerView->Destroy();
  bannerView = admob::Banner::Create(unitId, admob::StandardBanner, admob::AdPosition::Top);
  bannerView->onAdLoaded.AddListener(Bound(*this, &AdsManager::HandleAdLoaded));
  bannerView->onAdFailedToLoad.AddListener(Bound(*this, &AdsManager::HandleAdFailedToLoad));
  bannerView->onAdOpening.AddListener(Bound(*this, &AdsManager::HandleAdOpened));
  bannerView->onAdClosed.AddListener(Bound(*this, &AdsManager::HandleAdClosed));
  bannerView->onAdLeavingApplication.AddListener(Bound(*this, &AdsManager::HandleAdLeftApplication));
  bannerView->LoadAd(CreateAdRequest());
}

void AdsManager::ShowAdmobBanner() {
  if (bannerView) bannerView->Show();
}

void AdsManager::HideAdmobBanner() {
  if (bannerView) bannerView->Hide();
}

void AdsManager::RequestFacebookInterstitial() {
  interstitialAd = facebook::Interstitial::Create(fbAndroidInterstitial);
  interstitialAd->Register(gameObject());
  const engine::Ref<AdsManager> self(this);
  interstitialAd->onLoaded = [self] {
    if (AdsManager* m = self.get()) {
      Log("Interstitial ad loaded.");
      // The two flags move together for a new ad: this one lets ShowFacebookInterstitial show it,
      // and the cleared close flag lets onActivityDestroyed notice an ad that ended without
      // closing.
      m->isFbInterstitialLoaded = true;
      m->didFbInterstitialClose = false;
    }
  };
  interstitialAd->onFailed = [self](const std::string& error) {
    if (self) Log("Interstitial ad failed to load with error: " + error);
  };
  interstitialAd->onImpression = [self] {
    if (self) Log("Interstitial ad logged impression.");
  };
  interstitialAd->onClicked = [self] {
    if (self) Log("Interstitial ad clicked.");
  };
  interstitialAd->onClosed = [self] {
    if (AdsManager* m = self.get()) {
      Log("Interstitial ad did close.");
      m->didFbInterstitialClose = true;
      if (m->interstitialAd) m->interstitialAd->Dispose();
    }
  };
  interstitialAd->onActivityDestroyed = [self] {
    AdsManager* m = self.get();
    // After a normal close the flag is already true and nothing is logged.
    if (m && !m->didFbInterstitialClose) {
      Log("Interstitial activity destroyed without being closed first.");
      Log("Game should resume.");
    }
  };
  interstitialAd->LoadAd();
}

void AdsManager::ShowFacebookInterstitial() {
  if (isFbInterstitialLoaded) {
    if (interstitialAd) interstitialAd->Show();
    // One load is good for one show. The flag goes up again when the next ad's onLoaded runs.
    isFbInterstitialLoaded = false;
  }
  // Queued even when nothing was shown, so a call that finds no ad still leads to a fresh load.
  Invoke(&AdsManager::RequestFacebookInterstitial, 1.0f);
}

void AdsManager::RequestFacebookRewardedVideo() {
  rewardedVideoAd = facebook::RewardedVideo::Create(fbAndroidRewardVideo);
  rewardedVideoAd->Register(gameObject());
  const engine::Ref<AdsManager> self(this);
  rewardedVideoAd->onLoaded = [self] {
    if (AdsManager* m = self.get()) {
      Log("RewardedVideo ad loaded.");
      m->isFbRewardedVideoLoaded = true;
      m->didFbRewardedVideoClosed = false;
    }
  };
  rewardedVideoAd->onFailed = [self](const std::string& error) {
    if (self) Log("RewardedVideo ad failed to load with error: " + error);
  };
  rewardedVideoAd->onImpression = [self] {
    if (self) Log("RewardedVideo ad logged impression.");
  };
  rewardedVideoAd->onClicked = [self] {
    if (self) Log("RewardedVideo ad clicked.");
  };
  rewardedVideoAd->onServerValidated = [self] {
    if (self) Log("Rewarded video ad validated by server");
  };
  rewardedVideoAd->onServerValidationFailed = [self] {
    if (self) Log("Rewarded video ad not validated, or no response from server");
  };
  rewardedVideoAd->onClosed = [self] {
    if (AdsManager* m = self.get()) {
      // The network pays on close, however long the player watched.
      Log("Rewarded video ad did close.");
      m->didFbRewardedVideoClosed = true;
      // The close event carries no placement, so the purpose stored by ShowFacebookRewardedVideo
      // decides which flag goes up.
      m->RaiseRewardFlag(m->fbRewardPurpose);
      if (m->rewardedVideoAd) m->rewardedVideoAd->Dispose();
    }
  };
  rewardedVideoAd->onActivityDestroyed = [self] {
    AdsManager* m = self.get();
    // Reached without a prior close, this path raises no reward flag; after a close it stays
    // silent.
    if (m && !m->didFbRewardedVideoClosed) {
      Log("Rewarded video activity destroyed without being closed first.");
      Log("Game should resume. User should not get a reward.");
    }
  };
  rewardedVideoAd->LoadAd();
}

void AdsManager::ShowFacebookBanner() {
  if (adView) adView->Dispose();
  adView = facebook::Banner::Create(fbAndroidBanner, facebook::BannerHeight50);
  adView->Register(gameObject());
  // The handler is stored in the banner itself, so capturing the shared pointer would make the
  // banner keep itself alive. With a weak one, a banner that has lost its last owner before
  // loading finishes is simply not shown.
  std::weak_ptr<facebook::Banner> banner = adView;
  adView->onLoaded = [banner] {
    if (auto b = banner.lock()) b->Show(facebook::BannerPosition::Top);
  };
  adView->LoadAd();
}

void AdsManager::HideFacebookBanner() {
  if (!adView) return;
  adView->Dispose();
  // With the pointer cleared, neither a second call nor OnDestroy disposes the same banner again.
  adView.reset();
}

// No options are passed, so no result comes back to this class and no reward follows.
void AdsManager::ShowQuillAd() { adsdk::Quill::Show(); }

// ---------------------------------------------------------------- rewarded placements

void AdsManager::ShowFacebookRewardedVideo(int purpose) {
  if (isFbRewardedVideoLoaded) {
    // Stored before Show because the reward is settled later, in onClosed. When no video is loaded
    // the earlier purpose stays as it was.
    fbRewardPurpose = purpose;
    if (rewardedVideoAd) rewardedVideoAd->Show();
    isFbRewardedVideoLoaded = false;
  }
  Invoke(&AdsManager::RequestFacebookRewardedVideo, 1.0f);
}

void AdsManager::ShowAdmobRewardBasedVideo(int purpose) {
  if (IsAdmobRewardBasedVideoLoaded()) {
    // Kept apart from fbRewardPurpose, so showing a video on one network cannot change what a
    // video on the other pays. HandleRewardBasedVideoRewarded reads it.
    admobRewardPurpose = purpose;
    rewardBasedVideo->Show();
  } else {
    Log("Reward based video ad is not ready yet");
  }
  RequestAdmobRewardBasedVideo();
}

void AdsManager::ShowAdmobRewardedVideo() {
  if (IsAdmobRewardBasedVideoLoaded()) rewardBasedVideo->Show();
  RequestAdmobRewardBasedVideo();
}

// Tries Facebook, then Quill, then AdMob, and stops at the first that reports ready. True means a
// network was chosen, not that a reward was earned; false means none was ready. Quill never sees
// the purpose code, so showQuill has to stand for the same placement as purpose, or the reward
// would depend on which network answered.
bool AdsManager::AskForRewardedVideo(int purpose, void (AdsManager::*showQuill)()) {
  if (IsFacebookRewardedVideoAvailable()) {
    ShowFacebookRewardedVideo(purpose);
    return true;
  }
  if (adsdk::Quill::IsReady()) {
    // Asked about the default placement; a "rewardedVideo" that is not ready shows nothing.
    if (showQuill) (this->*showQuill)();
    return true;
  }
  if (IsAdmobRewardBasedVideoLoaded()) {
    ShowAdmobRewardBasedVideo(purpose);
    return true;
  }
  return false;
}

void AdsManager::ShowQuillRewardedVideo(void (AdsManager::*handler)(ShowResult)) {
  adsdk::ShowOptions options;
  // The handler is bound to this one showing, so Quill needs no stored purpose: each placement
  // brings its own callback.
  options.resultCallback = [self = engine::Ref<AdsManager>(this), handler](ShowResult result) {
    if (AdsManager* m = self.get()) (m->*handler)(result);
  };
  // When the placement is not ready the options are dropped and the handler never runs, so the
  // screen hears neither yes nor no.
  if (adsdk::Quill::IsReady(adsdk::Quill::RewardedPlacement))
    adsdk::Quill::Show(adsdk::Quill::RewardedPlacement, std::move(options));
}

// This and the wrappers below give each placement a method without arguments, the shape
// AskForRewardedVideo takes as showQuill.
void AdsManager::ShowQuillRewardedVideoForDoubleReward() {
  ShowQuillRewardedVideo(&AdsManager::AdCallbackhandlerForDoubleReward);
}
void AdsManager::ShowQuillRewardedVideoForSkipLevel() {
  ShowQuillRewardedVideo(&AdsManager::AdCallbackhandlerForSkipLevel);
}
void AdsManager::ShowQuillRewardedVideoForGameplayCoins() {
  ShowQuillRewardedVideo(&AdsManager::AdCallbackhandlerForGameplayCoins);
}
void AdsManager::ShowQuillRewardedVideoForCharacterSelectCoins() {
  ShowQuillRewardedVideo(&AdsManager::AdCallbackhandlerForCharacterSelectCoins);
}
void AdsManager::ShowQuillRewardedVideoForGunSelectCoins() {
  ShowQuillRewardedVideo(&AdsManager::AdCallbackhandlerForGunSelectCoins);
}
void AdsManager::ShowQuillRewardedVideoForMainMenu() {
  ShowQuillRewardedVideo(&AdsManager::AdCallbackhandlerForMainMenu);
}
void AdsManager::ShowQuillRewardedVideoForLevelSelection() {
  ShowQuillRewardedVideo(&AdsManager::AdCallbackhandlerForLevelSelection);
}

// The receiver is looked up when the result arrives, not when the video starts, so a screen that
// went away in between comes back as null and Route drops the result.
void AdsManager::AdCallbackhandlerForDoubleReward(ShowResult result) {
  Route(MissionRewardReceiver::Current(), result, &MissionRewardReceiver::DoubleTheReward,
        &MissionRewardReceiver::RewardedVideoFailed);
}

// Uses the same receiver as the double reward and shares its failure method; only the paid method
// differs.
void AdsManager::AdCallbackhandlerForSkipLevel(ShowResult result) {
  Route(MissionRewardReceiver::Current(), result, &MissionRewardReceiver::SkipTheLevel,
        &MissionRewardReceiver::RewardedVideoFailed);
}

void AdsManager::AdCallbackhandlerForGameplayCoins(ShowResult result) {
  if (result == ShowResult::Finished) Log("Gameplay Coins Handler");
}

// The screen is searched for among active objects at the moment of the result, as in the gun, main
// menu and level handlers below.
void AdsManager::AdCallbackhandlerForCharacterSelectCoins(ShowResult result) {
  Route(engine().FindFirstActive<CharacterSelectionRewardReceiver>(), result,
        &CharacterSelectionRewardReceiver::YesCharacterSelectionReward,
        &CharacterSelectionRewardReceiver::NoCharacterSelectionReward, "Character Select Handler");
}

// Passes no paid line, so Route takes its null default and a paid result is not logged here.
void AdsManager::AdCallbackhandlerForGunSelectCoins(ShowResult result) {
  Route(engine().FindFirstActive<GunSelectionRewardReceiver>(), result,
        &GunSelectionRewardReceiver::YesGunSelectionReward, &GunSelectionRewardReceiver::NoGunSelectionReward);
}

void AdsManager::AdCallbackhandlerForMainMenu(ShowResult result) {
  Route(engine().FindFirstActive<MainMenuRewardReceiver>(), result, &MainMenuRewardReceiver::YesMainMenuReward,
        &MainMenuRewardReceiver::NoMainMenuReward, "Main Menu Handler");
}

void AdsManager::AdCallbackhandlerForLevelSelection(ShowResult result) {
  Route(engine().FindFirstActive<LevelSelectRewardReceiver>(), result, &LevelSelectRewardReceiver::YesLevelSelectReward,
        &LevelSelectRewardReceiver::NoLevelSelectReward, "Level Selection Handler");
}

// Clears the same seven flags that RaiseRewardFlag can set. A new flag belongs in both, or a
// reward once raised would outlast this reset.
void AdsManager::RewardToFalse() {
  mainMenuReward = false;
  levelSelectionReward = false;
  characterSelectionReward = false;
  gunSelectionReward = false;
  gameplayNativeReward = false;
  doubleReward = false;
  skipLevel = false;
}

// Called when a Facebook video closes and when AdMob reports a reward. It only ever sets a flag,
// so two rewards for one purpose look like a single one until the flag is cleared.
void AdsManager::RaiseRewardFlag(int purpose) {
  switch (purpose) {
    case GameplayCoinsPurpose: gameplayNativeReward = true; break;
    case SkipLevelPurpose: skipLevel = true; break;
    case DoubleRewardPurpose: doubleReward = true; break;
    case CharacterSelectionPurpose: characterSelectionReward = true; break;
    case MainMenuPurpose: mainMenuReward = true; break;
    case LevelSelectionPurpose: levelSelectionReward = true; break;
    case GunSelectionPurpose: gunSelectionReward = true; break;
    default: break;  // any other code pays nothing
  }
}

// ---------------------------------------------------------------- AdMob event handlers

void AdsManager::HandleAdLoaded(admob::Ad&, const admob::EventArgs&) { Log("HandleAdLoaded event received"); }
void AdsManager::HandleAdFailedToLoad(admob::Ad&, const admob::AdFailedToLoadEventArgs& args) {
  Log("HandleFailedToReceiveAd event received with message: " + args.message);
}
void AdsManager::HandleAdOpened(admob::Ad&, const admob::EventArgs&) { Log("HandleAdOpened event received"); }
void AdsManager::HandleAdClosed(admob::Ad&, const admob::EventArgs&) { Log("HandleAdClosed event received"); }
void AdsManager::HandleAdLeftApplication(admob::Ad&, const admob::EventArgs&) {
  Log("HandleAdLeftApplication event received");
}

// The interstitial handlers only log. Readiness is asked of the ad itself through IsLoaded, unlike
// the Facebook ads, whose flags are kept by their handlers.
void AdsManager::HandleInterstitialLoaded(admob::Ad&, const admob::EventArgs&) {
  Log("HandleInterstitialLoaded event received");
}
void AdsManager::HandleInterstitialFailedToLoad(admob::Ad&, const admob::AdFailedToLoadEventArgs& args) {
  Log("HandleInterstitialFailedToLoad event received with message: " + args.message);
}
void AdsManager::HandleInterstitialOpened(admob::Ad&, const admob::EventArgs&) {
  Log("HandleInterstitialOpened event received");
}
void AdsManager::HandleInterstitialClosed(admob::Ad&, const admob::EventArgs&) {
  Log("HandleInterstitialClosed event received");
}
void AdsManager::HandleInterstitialLeftApplication(admob::Ad&, const admob::EventArgs&) {
  Log("HandleInterstitialLeftApplication event received");
}

void AdsManager::HandleRewardBasedVideoLoaded(admob::Ad&, const admob::EventArgs&) {
  Log("HandleRewardBasedVideoLoaded event received");
}
// No new load starts from here; the next request comes from the methods that show the video.
void AdsManager::HandleRewardBasedVideoFailedToLoad(admob::Ad&, const admob::AdFailedToLoadEventArgs& args) {
  Log("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}
void AdsManager::HandleRewardBasedVideoOpened(admob::Ad&, const admob::EventArgs&) {
  Log("HandleRewardBasedVideoOpened event received");
}
void AdsManager::HandleRewardBasedVideoStarted(admob::Ad&, const admob::EventArgs&) {
  Log("HandleRewardBasedVideoStarted event received");
}
// Closing pays nothing on AdMob: the reward comes through HandleRewardBasedVideoRewarded, while a
// Facebook video pays in its close handler.
void AdsManager::HandleRewardBasedVideoClosed(admob::Ad&, const admob::EventArgs&) {
  Log("HandleRewardBasedVideoClosed event received");
  Log("Closed Or Something else");
}
void AdsManager::HandleRewardBasedVideoRewarded(admob::Ad&, const admob::Reward& reward) {
  // Amount and type go to the log alone. An amount of 10 is written as "10" and one of 0.5 as
  // "0.5", but both raise the same flag, chosen by the stored purpose.
  Log("HandleRewardBasedVideoRewarded event received for " + Decimal(reward.amount) + " " + reward.type);
  RaiseRewardFlag(admobRewardPurpose);
}
void AdsManager::HandleRewardBasedVideoLeftApplication(admob::Ad&, const admob::EventArgs&) {
  Log("HandleRewardBasedVideoLeftApplication event received");
}
