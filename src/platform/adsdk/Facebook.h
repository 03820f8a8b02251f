#pragma once
// The Facebook network's SDK: interstitial, rewarded-video and banner objects, each made for
// one placement and loaded once. Callbacks are plain functions the game sets before loading;
// they run on the main thread, between frames, and stop once the object is disposed or the
// host object it was registered with is destroyed.

#include <functional>
#include <memory>
#include <string>

#include "platform/adsdk/NetworkSimulator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace adsdk::facebook {

// What every Facebook ad object has in common.
class Ad : public SimulatedAd {
 public:
  const std::string& placementId() const { return placementId_; }
  // The scene object whose life bounds the callbacks.
  void Register(engine::GameObject& host);
  void LoadAd();
  void Dispose();
  bool isDisposed() const { return disposed_; }

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClicked;

 protected:
  Ad(std::string placementId, Format format) : placementId_(std::move(placementId)), format_(format) {}
  // False once disposed, or once a registered host is gone.
  bool CanCall() const;
  void LoadAnswered(bool filled, const std::string& error) override;
  // The impression is logged once the ad is on screen, from the next frame.
  void DeliverImpression(NetworkSimulator& sim);

  std::string placementId_;
  Format format_;
  engine::Ref<engine::GameObject> host_;
  bool registered_ = false;
  bool disposed_ = false;
  bool loaded_ = false;
};

// An interstitial or rewarded video: shown once, over the whole screen.
class FullScreenAd : public Ad {
 public:
  bool IsValid() const;  // loaded and not shown
  bool Show();           // false when not loaded

  std::function<void()> onClosed;
  std::function<void()> onActivityDestroyed;

 protected:
  using Ad::Ad;

  bool shown_ = false;
};

class Interstitial final : public FullScreenAd {
 public:
  explicit Interstitial(std::string placementId) : FullScreenAd(std::move(placementId), Format::Interstitial) {}
  static std::shared_ptr<Interstitial> Create(std::string placementId);

 private:
  void Answered(AdAnswer answer) override;
};

class RewardedVideo final : public FullScreenAd {
 public:
  explicit RewardedVideo(std::string placementId) : FullScreenAd(std::move(placementId), Format::Rewarded) {}
  static std::shared_ptr<RewardedVideo> Create(std::string placementId);

  std::function<void()> onServerValidated;
  std::function<void()> onServerValidationFailed;

 private:
  void Answered(AdAnswer answer) override;
};

struct BannerSize {
  int height;
};
inline constexpr BannerSize BannerHeight50{50};

enum class BannerPosition { Top, Bottom };

class Banner final : public Ad {
 public:
  Banner(std::string placementId, BannerSize size) : Ad(std::move(placementId), Format::Banner), size_(size) {}
  static std::shared_ptr<Banner> Create(std::string placementId, BannerSize size);

  void Show(BannerPosition position);  // nothing until loaded
  bool isLoaded() const { return loaded_; }
  bool isOnScreen() const;
  BannerSize size() const { return size_; }

 private:
  void Answered(AdAnswer) override {}
  void Clicked() override;

  BannerSize size_{BannerHeight50};
};

}  // namespace adsdk::facebook
