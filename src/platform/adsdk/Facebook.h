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
  void Dispose();
  bool isDisposed() const { return disposed_; }

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClicked;

 protected:
  // False once disposed, or once a registered host is gone.
  bool CanCall() const;
  virtual void Disposing() {}

  std::string placementId_;
  engine::Ref<engine::GameObject> host_;
  bool registered_ = false;
  bool disposed_ = false;
};

class Interstitial final : public Ad {
 public:
  static std::shared_ptr<Interstitial> Create(std::string placementId);

  void LoadAd();
  bool IsValid() const;  // loaded and not shown
  bool Show();           // false when not loaded

  std::function<void()> onClosed;
  std::function<void()> onActivityDestroyed;

 private:
  void LoadAnswered(bool filled, const std::string& error) override;
  void Answered(AdAnswer answer) override;
  void Disposing() override;

  bool loaded_ = false;
  bool shown_ = false;
};

class RewardedVideo final : public Ad {
 public:
  static std::shared_ptr<RewardedVideo> Create(std::string placementId);

  void LoadAd();
  bool IsValid() const;
  bool Show();

  std::function<void()> onClosed;
  std::function<void()> onActivityDestroyed;
  std::function<void()> onServerValidated;
  std::function<void()> onServerValidationFailed;

 private:
  void LoadAnswered(bool filled, const std::string& error) override;
  void Answered(AdAnswer answer) override;
  void Disposing() override;

  bool loaded_ = false;
  bool shown_ = false;
};

struct BannerSize {
  int height;
};
inline constexpr BannerSize BannerHeight50{50};

enum class BannerPosition { Top, Bottom };

class Banner final : public Ad {
 public:
  static std::shared_ptr<Banner> Create(std::string placementId, BannerSize size);

  void LoadAd();
  void Show(BannerPosition position);  // nothing until loaded
  bool isLoaded() const { return loaded_; }
  bool isOnScreen() const;
  BannerSize size() const { return size_; }

 private:
  void LoadAnswered(bool filled, const std::string& error) override;
  void Answered(AdAnswer) override {}
  void Disposing() override;

  BannerSize size_{BannerHeight50};
  bool loaded_ = false;
};

}  // namespace adsdk::facebook
