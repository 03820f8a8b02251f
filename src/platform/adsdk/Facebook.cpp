#include "platform/adsdk/Facebook.h"

namespace adsdk::facebook {

namespace {
void Call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

void Ad::Register(engine::GameObject& host) {
  host_ = engine::Ref<engine::GameObject>(host);
  registered_ = true;
}

void Ad::LoadAd() {
  auto* sim = NetworkSimulator::Current();
  if (disposed_ || !sim) return;
  sim->CancelLoads(*this);
  sim->BeginLoad(*this, {Network::Facebook, format_, placementId_, std::nullopt});
}

void Ad::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (auto* sim = NetworkSimulator::Current()) {
    sim->CancelLoads(*this);
    sim->TakeOffScreen(*this);
  }
}

bool Ad::CanCall() const { return !disposed_ && (!registered_ || host_); }

void Ad::LoadAnswered(bool filled, const std::string& error) {
  if (disposed_) return;
  loaded_ = filled;
  if (!CanCall()) return;
  if (filled)
    Call(onLoaded);
  else if (onFailed)
    onFailed(error);
}

// ---------------------------------------------------------------- full-screen ads

bool FullScreenAd::IsValid() const { return loaded_ && !shown_ && !disposed_; }

bool FullScreenAd::Show() {
  auto* sim = NetworkSimulator::Current();
  if (!IsValid() || !sim) return false;
  shown_ = true;
  sim->PutOnScreen(*this, Network::Facebook, format_, true);
  return true;
}

std::shared_ptr<Interstitial> Interstitial::Create(std::string placementId) {
  return std::make_shared<Interstitial>(std::move(placementId));
}

void Interstitial::Answered(AdAnswer) {
  if (CanCall()) Call(onClosed);
}

std::shared_ptr<RewardedVideo> RewardedVideo::Create(std::string placementId) {
  return std::make_shared<RewardedVideo>(std::move(placementId));
}

void RewardedVideo::Answered(AdAnswer answer) {
  if (!CanCall()) return;
  // A failed video takes its host activity down without a close.
  if (answer == AdAnswer::Fail)
    Call(onActivityDestroyed);
  else
    Call(onClosed);
}

// ---------------------------------------------------------------- banner

std::shared_ptr<Banner> Banner::Create(std::string placementId, BannerSize size) {
  return std::make_shared<Banner>(std::move(placementId), size);
}

void Banner::Show(BannerPosition) {
  auto* sim = NetworkSimulator::Current();
  if (!loaded_ || disposed_ || !sim) return;
  sim->PutOnScreen(*this, Network::Facebook, Format::Banner, false);
}

bool Banner::isOnScreen() const {
  auto* sim = NetworkSimulator::Current();
  return sim && sim->IsOnScreen(*this);
}

}  // namespace adsdk::facebook
