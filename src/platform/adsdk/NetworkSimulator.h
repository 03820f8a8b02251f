#pragma once
// The three ad networks as this build sees them: one simulator that decides, per network and
// format, whether a load fills, fails or never answers and how long it takes, keeps the ads
// that are on screen until the player (the host, a test) answers them, and hands every SDK
// callback to the engine's main thread through Engine::Post, as the real SDKs post theirs.
//
// One simulator runs at a time, bound to one engine; the SDKs in this folder reach it as
// NetworkSimulator::Current(). With no simulator, loads never answer and nothing shows.
// While fullScreenAdOnScreen() is true the host runs no game frames (a phone app is in the
// background then); it keeps drawing adsOnScreen() and forwards the answer.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adsdk/AdRequest.h"

namespace engine {
class Engine;
}

namespace adsdk {

enum class Network { AdMob, Facebook, Quill };
// For Quill the formats are its two placements: Video is the default placement "video",
// Rewarded the placement "rewardedVideo".
enum class Format { Banner, Interstitial, Rewarded, Video };
enum class LoadOutcome { Fill, Fail, Pending };
// How the player leaves a full-screen ad. Click: the player taps the ad and leaves the game
// for the advertiser's page, then comes back.
enum class AdAnswer { Watch, Skip, Fail, Close, Click };

const char* NetworkName(Network network);  // "admob", "facebook", "quill"
const char* FormatName(Format format);     // "banner", "interstitial", "rewarded", "video"
std::optional<Network> ParseNetwork(std::string_view name);
std::optional<Format> ParseFormat(std::string_view name);
std::optional<AdAnswer> ParseAnswer(std::string_view name);  // "watch", "skip", "fail", "close", "click"

// How the next loads of one network and format answer. A load answers once it has seen at
// least `frames` simulator ticks and `seconds` of real time; the rule is taken when the load
// starts.
struct LoadRule {
  LoadOutcome outcome = LoadOutcome::Fill;
  std::string error = "No fill";  // the failure text a failed load reports
  int frames = 0;
  double seconds = 0.5;
};

struct AdOnScreen {
  Network network;
  Format format;
  bool fullScreen;
};

// One load as an SDK started it, kept for tests and the host's log.
struct LoadRecord {
  Network network;
  Format format;
  std::string unitId;                       // unit, placement or placement name
  std::optional<admob::AdRequest> request;  // AdMob loads only
};

namespace admob {
class RewardedVideo;
}
namespace detail {
class QuillPlacement;
}

// An ad object of one of the SDKs, as the simulator answers it. Called only inside posted
// calls, on the main thread.
class SimulatedAd : public std::enable_shared_from_this<SimulatedAd> {
 public:
  virtual ~SimulatedAd() = default;

 protected:
  friend class NetworkSimulator;
  virtual void LoadAnswered(bool filled, const std::string& error) = 0;
  virtual void Answered(AdAnswer answer) = 0;
  // A banner on screen was tapped.
  virtual void Clicked() {}
};

class NetworkSimulator {
 public:
  // Becomes Current() and ticks at the start of every frame of `engine` (unscaled time).
  // The engine must outlive the simulator.
  explicit NetworkSimulator(engine::Engine& engine);
  ~NetworkSimulator();
  NetworkSimulator(const NetworkSimulator&) = delete;
  NetworkSimulator& operator=(const NetworkSimulator&) = delete;

  static NetworkSimulator* Current();

  // ---- driven by the host and tests
  void SetRule(Network network, Format format, LoadRule rule);
  const LoadRule& rule(Network network, Format format) const;
  // Later loads fill (or fail with "No fill"), keeping the delay.
  void SetFill(Network network, Format format, bool fills);
  // The delay of every network and format.
  void SetDelay(int frames, double seconds);

  // Advances the loads by `realSeconds`; the frame hook calls it. A host that holds game
  // frames back during an ad may call it itself.
  void Tick(double realSeconds);

  std::vector<AdOnScreen> adsOnScreen() const;  // bottom first, the topmost last
  bool fullScreenAdOnScreen() const;
  // Answers the topmost full-screen ad; false when there is none.
  bool Answer(AdAnswer answer);
  // Taps the topmost banner of `network` on screen; false when that network shows none.
  bool ClickBanner(Network network);

  const std::vector<LoadRecord>& loads() const { return loads_; }
  // While a load's answer is being delivered: what the game says then is the networks' filling
  // of their ads, which a player never sees (a replay leaves it out of what it compares).
  bool answeringLoad() const { return answeringLoad_; }
  int PendingLoads(Network network, Format format) const;

  // ---- used by the SDKs of this folder
  void BeginLoad(SimulatedAd& ad, LoadRecord record);
  void CancelLoads(const SimulatedAd& ad);
  void PutOnScreen(SimulatedAd& ad, Network network, Format format, bool fullScreen);
  void TakeOffScreen(const SimulatedAd& ad);
  bool IsOnScreen(const SimulatedAd& ad) const;
  // Runs `call` on the main thread at the start of the next frame.
  void Deliver(std::function<void()> call);

  // SDK-wide state.
  std::shared_ptr<admob::RewardedVideo>& admobRewardedVideo() { return admobRewarded_; }
  std::optional<std::string> admobAppId;   // set by admob::Sdk::Initialize
  std::optional<std::string> quillGameId;  // set by Quill::Initialize
  bool quillTestMode = false;
  std::map<std::string, std::shared_ptr<detail::QuillPlacement>, std::less<>>& quillPlacements() {
    return quillPlacements_;
  }

 private:
  struct PendingLoad {
    std::shared_ptr<SimulatedAd> ad;  // a load in flight keeps its object, as a native request does
    const SimulatedAd* raw;
    Network network;
    Format format;
    LoadRule rule;
    int ticks = 0;
    double seconds = 0;
  };
  struct Shown {
    std::weak_ptr<SimulatedAd> ad;
    std::shared_ptr<SimulatedAd> keep;  // full-screen ads only
    const SimulatedAd* raw;
    AdOnScreen what;
  };

  engine::Engine& engine_;
  std::shared_ptr<bool> alive_;  // the frame hook holds it weakly
  bool answeringLoad_ = false;
  std::map<std::pair<Network, Format>, LoadRule> rules_;
  std::vector<PendingLoad> pending_;
  std::vector<Shown> shown_;
  std::vector<LoadRecord> loads_;
  std::shared_ptr<admob::RewardedVideo> admobRewarded_;
  std::map<std::string, std::shared_ptr<detail::QuillPlacement>, std::less<>> quillPlacements_;
};

}  // namespace adsdk
