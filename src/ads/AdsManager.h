#pragma once
// The one owner of the game's advertising: it initialises the three ad networks, keeps their
// ads loaded, shows interstitials, banners and rewarded videos when a screen asks, routes
// rewarded results back (reward flags for AdMob and Facebook, direct calls for Quill) and
// writes a log line for every ad event. One manager lives for the whole run; a later one
// removes itself. Screens reach it through `instance`.

#include <memory>
#include <string>

#include "platform/adsdk/AdMob.h"
#include "platform/adsdk/Facebook.h"
#include "platform/adsdk/Quill.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

enum class AdMode { TestMode = 0, LiveMode = 1 };

class AdsManager : public engine::Component {
 public:
  // The AdMob network's published test identifiers, used in test mode.
  static constexpr const char* TestAppId = "ca-app-pub-3940256099942544~3347511713";
  static constexpr const char* TestBannerId = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* TestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* TestRewardVideoId = "ca-app-pub-3940256099942544/5224354917";

  // Reward purpose codes: which flag a Facebook or AdMob completion raises.
  static constexpr int GameplayCoinsPurpose = 1;
  static constexpr int SkipLevelPurpose = 2;
  static constexpr int DoubleRewardPurpose = 3;
  static constexpr int CharacterSelectionPurpose = 4;
  static constexpr int MainMenuPurpose = 5;
  static constexpr int LevelSelectionPurpose = 6;
  static constexpr int GunSelectionPurpose = 7;

  static engine::Ref<AdsManager> instance;  // the live manager; empty until one is created

  AdMode adMode = AdMode::TestMode;                               // authored; selects test or live AdMob identifiers
  bool testMode = false;                                          // adMode is TestMode; set when the manager is created
  std::shared_ptr<adsdk::admob::Banner> bannerView;               // after RequestAdmobBanner
  std::shared_ptr<adsdk::admob::Interstitial> interstitial;       // a new one per request
  std::shared_ptr<adsdk::admob::RewardedVideo> rewardBasedVideo;  // the SDK's, taken at start
  std::shared_ptr<adsdk::facebook::RewardedVideo> rewardedVideoAd;  // the newest
  bool isFbRewardedVideoLoaded = false;                             // loaded and not shown since
  bool didFbRewardedVideoClosed = false;                            // the last one closed through its close event
  std::shared_ptr<adsdk::facebook::Interstitial> interstitialAd;    // the newest
  bool isFbInterstitialLoaded = false;
  bool didFbInterstitialClose = false;
  std::shared_ptr<adsdk::facebook::Banner> adView;  // the current banner
  std::string androidAppId;
  std::string iOSAppId;  // not read on this platform
  std::string androidBanner;
  std::string androidInterstitial;
  std::string androidRewardVideo;
  std::string iOSBanner, iOSInterstitial, iOSRewardVideo;  // not read on this platform
  int admobRewardPurpose = 0;                              // code of the AdMob rewarded video last shown
  std::string fbAndroidBanner;
  std::string fbAndroidInterstitial;
  std::string fbAndroidRewardVideo;
  std::string fbIosBanner, fbIosInterstitial, fbIosRewardVideo;  // not read on this platform
  int fbRewardPurpose = 0;                                       // code of the Facebook rewarded video last shown
  // The reward flags, one per placement; raised by completions, lowered by the polling screen.
  bool mainMenuReward = false;
  bool levelSelectionReward = false;
  bool characterSelectionReward = false;
  bool gunSelectionReward = false;
  bool gameplayNativeReward = false;  // read by no screen
  bool doubleReward = false;
  bool skipLevel = false;
  // Authored alongside the identifiers.
  std::string testDeviceId;  // 32 upper-case hexadecimal characters
  std::string quillGameId;   // this game on the Quill network

  // Banners and interstitials.
  void RequestAdmobBanner();
  void ShowAdmobBanner();
  void HideAdmobBanner();
  void ShowAdmobInterstitial();
  // The interstitial the game shows at a pause or a departure: Facebook's when one is loaded, else AdMob's.
  void ShowFacebookOrAdmobInterstitial();
  void RequestAdmobRewardBasedVideo();
  void RequestFacebookInterstitial();
  bool IsFacebookInterstitialAvailable() const { return isFbInterstitialLoaded; }
  void ShowFacebookInterstitial();
  void RequestFacebookRewardedVideo();
  bool IsFacebookRewardedVideoAvailable() const { return isFbRewardedVideoLoaded; }
  void ShowFacebookBanner();
  void HideFacebookBanner();
  void ShowQuillAd();

  // Rewarded placements.
  void ShowFacebookRewardedVideo(int purpose);
  void ShowAdmobRewardBasedVideo(int purpose);
  void ShowAdmobRewardedVideo();
  void ShowQuillRewardedVideoForDoubleReward();
  void ShowQuillRewardedVideoForSkipLevel();
  void ShowQuillRewardedVideoForGameplayCoins();
  void ShowQuillRewardedVideoForCharacterSelectCoins();
  void ShowQuillRewardedVideoForGunSelectCoins();
  void ShowQuillRewardedVideoForMainMenu();
  void ShowQuillRewardedVideoForLevelSelection();

  // The one network order every asking screen uses: Facebook, then the Quill default
  // placement (through `showQuill`, the placement's ShowQuillRewardedVideoFor… operation),
  // then AdMob. False when no network has a video: the caller runs its own no-video path.
  bool AskForRewardedVideo(int purpose, void (AdsManager::*showQuill)());
  // The AdMob shared rewarded-video object reports a video loaded.
  bool IsAdmobRewardBasedVideoLoaded() const;

  // AdMob banner events.
  void HandleAdLoaded(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  void HandleAdFailedToLoad(adsdk::admob::Ad& sender, const adsdk::admob::AdFailedToLoadEventArgs& args);
  void HandleAdOpened(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  void HandleAdClosed(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  void HandleAdLeftApplication(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  // AdMob interstitial events.
  void HandleInterstitialLoaded(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  void HandleInterstitialFailedToLoad(adsdk::admob::Ad& sender, const adsdk::admob::AdFailedToLoadEventArgs& args);
  void HandleInterstitialOpened(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  void HandleInterstitialClosed(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  void HandleInterstitialLeftApplication(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  // AdMob rewarded-video events.
  void HandleRewardBasedVideoLoaded(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  void HandleRewardBasedVideoFailedToLoad(adsdk::admob::Ad& sender, const adsdk::admob::AdFailedToLoadEventArgs& args);
  void HandleRewardBasedVideoOpened(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  void HandleRewardBasedVideoStarted(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  void HandleRewardBasedVideoClosed(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);
  void HandleRewardBasedVideoRewarded(adsdk::admob::Ad& sender, const adsdk::admob::Reward& reward);
  void HandleRewardBasedVideoLeftApplication(adsdk::admob::Ad& sender, const adsdk::admob::EventArgs& args);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RequestAdmobInterstitial();
  adsdk::admob::AdRequest CreateAdRequest() const;
  void RewardToFalse();
  void RaiseRewardFlag(int purpose);
  void ShowQuillRewardedVideo(void (AdsManager::*handler)(adsdk::ShowResult));

  void AdCallbackhandlerForDoubleReward(adsdk::ShowResult result);
  void AdCallbackhandlerForSkipLevel(adsdk::ShowResult result);
  void AdCallbackhandlerForGameplayCoins(adsdk::ShowResult result);
  void AdCallbackhandlerForCharacterSelectCoins(adsdk::ShowResult result);
  void AdCallbackhandlerForGunSelectCoins(adsdk::ShowResult result);
  void AdCallbackhandlerForMainMenu(adsdk::ShowResult result);
  void AdCallbackhandlerForLevelSelection(adsdk::ShowResult result);
};
