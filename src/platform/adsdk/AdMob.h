#pragma once
// The AdMob network's SDK: initialisation, banners, interstitials and the one shared
// rewarded-video object. Events are raised on the main thread, between frames, with the
// ad that raised them as sender. A banner or interstitial that has been destroyed raises
// nothing more.

#include <memory>
#include <string>

#include "platform/adsdk/AdRequest.h"
#include "platform/adsdk/NetworkSimulator.h"
#include "platform/engine/Event.h"

namespace adsdk::admob {

class Sdk {
 public:
  Sdk() = delete;
  static void Initialize(const std::string& appId);
};

struct EventArgs {};
struct AdFailedToLoadEventArgs {
  std::string message;
};
struct Reward {
  std::string type;
  double amount = 0;
};

struct AdSize {
  int width;
  int height;
};
inline constexpr AdSize StandardBanner{320, 50};

enum class AdPosition { Top, Bottom };

// What every AdMob ad object has in common; the sender of its events.
class Ad : public SimulatedAd {
 public:
  const std::string& unitId() const { return unitId_; }

 protected:
  std::string unitId_;
};

using AdEvent = engine::Event<Ad&, const EventArgs&>;
using AdFailedEvent = engine::Event<Ad&, const AdFailedToLoadEventArgs&>;
using RewardEvent = engine::Event<Ad&, const Reward&>;

class Banner final : public Ad {
 public:
  static std::shared_ptr<Banner> Create(std::string unitId, AdSize size, AdPosition position);

  void LoadAd(const AdRequest& request);  // shows itself once loaded, unless hidden
  void Show();
  void Hide();
  void Destroy();

  AdEvent onAdLoaded;
  AdFailedEvent onAdFailedToLoad;
  AdEvent onAdOpening;
  AdEvent onAdClosed;
  AdEvent onAdLeavingApplication;

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool isLoaded() const { return loaded_; }
  bool isDestroyed() const { return destroyed_; }
  bool isOnScreen() const;

 private:
  void LoadAnswered(bool filled, const std::string& error) override;
  void Answered(AdAnswer) override {}
  void Clicked() override;
  void Place();

  AdSize size_{StandardBanner};
  AdPosition position_ = AdPosition::Top;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
};

class Interstitial final : public Ad {
 public:
  static std::shared_ptr<Interstitial> Create(std::string unitId);

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;  // loaded and not shown yet
  void Show();            // nothing when not loaded
  void Destroy();

  AdEvent onAdLoaded;
  AdFailedEvent onAdFailedToLoad;
  AdEvent onAdOpening;
  AdEvent onAdClosed;
  AdEvent onAdLeavingApplication;

  bool isDestroyed() const { return destroyed_; }

 private:
  void LoadAnswered(bool filled, const std::string& error) override;
  void Answered(AdAnswer answer) override;

  bool loaded_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
};

// The SDK's single rewarded-video object: it lives as long as the SDK (the simulator) and
// outlives any game object, so its listeners must not assume their owner is alive.
class RewardedVideo final : public Ad {
 public:
  static std::shared_ptr<RewardedVideo> Instance();  // empty when no simulator runs

  void LoadAd(const AdRequest& request, const std::string& unitId);
  bool IsLoaded() const;
  void Show();  // nothing when not loaded

  AdEvent onAdLoaded;
  AdFailedEvent onAdFailedToLoad;
  AdEvent onAdOpening;
  AdEvent onAdStarted;
  RewardEvent onAdRewarded;
  AdEvent onAdClosed;
  AdEvent onAdLeavingApplication;

  // What a watched video pays, as the network's console would configure it.
  Reward reward{"coins", 1};

 private:
  void LoadAnswered(bool filled, const std::string& error) override;
  void Answered(AdAnswer answer) override;

  bool loaded_ = false;
};

}  // namespace adsdk::admob
