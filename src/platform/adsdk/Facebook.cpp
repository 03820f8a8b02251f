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

void Ad::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (auto* sim = NetworkSimulator::Current()) sim->CancelLoads(*this);
  Disposing();
}

bool Ad::CanCall() const { return !disposed_ && (!registered_ || host_); }

// ---------------------------------------------------------------- interstitial

std::shared_ptr<Interstitial> Interstitial::Create(std::string placementId) {
  auto ad = std::make_shared<Interstitial>();
  ad->placementId_ = std::move(placementId);
  return ad;
}

void Interstitial::LoadAd() {
  auto* sim = NetworkSimulator::Current();
  if (disposed_ || !sim) return;
  sim->CancelLoads(*this);
  sim->BeginLoad(*this, {Network::Facebook, Format::Interstitial, placementId_, std::nullopt});
}

bool Interstitial::IsValid() const { return loaded_ && !shown_ && !disposed_; }

bool Interstitial::Show() {
  auto* sim = NetworkSimulator::Current();
  if (!IsValid() || !sim) return false;
  shown_ = true;
  sim->PutOnScreen(*this, Network::Facebook, Format::Interstitial, true);
  return true;
}

void Interstitial::LoadAnswered(bool filled, const std::string& error) {
  if (disposed_) return;
  loaded_ = filled;
  if (!CanCall()) return;
  if (filled)
    Call(onLoaded);
  else if (onFailed)
    onFailed(error);
}

void Interstitial::Answered(AdAnswer) {
  if (CanCall()) Call(onClosed);
}

void Interstitial::Disposing() {
  if (auto* sim = NetworkSimulator::Current()) sim->TakeOffScreen(*this);
}

// ---------------------------------------------------------------- rewarded video

std::shared_ptr<RewardedVideo> RewardedVideo::Create(std::string placementId) {
  auto ad = std::make_shared<RewardedVideo>();
  ad->placementId_ = std::move(placementId);
  return ad;
}

void RewardedVideo::LoadAd() {
  auto* sim = NetworkSimulator::Current();
  if (disposed_ || !sim) return;
  sim->CancelLoads(*this);
  sim->BeginLoad(*this, {Network::Facebook, Format::Rewarded, placementId_, std::nullopt});
}

bool RewardedVideo::IsValid() const { return loaded_ && !shown_ && !disposed_; }

bool RewardedVideo::Show() {
  auto* sim = NetworkSimulator::Current();
  if (!IsValid() || !sim) return false;
  shown_ = true;
  sim->PutOnScreen(*this, Network::Facebook, Format::Rewarded, true);
  return true;
}

void RewardedVideo::LoadAnswered(bool filled, const std::string& error) {
  if (disposed_) return;
  loaded_ = filled;
  if (!CanCall()) return;
  if (filled)
    Call(onLoaded);
  else if (onFailed)
    onFailed(error);
}

void RewardedVideo::Answered(AdAnswer answer) {
  if (!CanCall()) return;
  // A failed video takes its host activity down without a close.
  if (answer == AdAnswer::Fail)
    Call(onActivityDestroyed);
  else
    Call(onClosed);
}

void RewardedVideo::Disposing() {
  if (auto* sim = NetworkSimulator::Current()) sim->TakeOffScreen(*this);
}

// ---------------------------------------------------------------- banner

std::shared_ptr<Banner> Banner::Create(std::string placementId, BannerSize size) {
  auto ad = std::make_shared<Banner>();
  ad->placementId_ = std::move(placementId);
  ad->size_ = size;
  return ad;
}

void Banner::LoadAd() {
  auto* sim = NetworkSimulator::Current();
  if (disposed_ || !sim) return;
  sim->CancelLoads(*this);
  sim->BeginLoad(*this, {Network::Facebook, Format::Banner, placementId_, std::nullopt});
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

void Banner::LoadAnswered(bool filled, const std::string& error) {
  if (disposed_) return;
  loaded_ = filled;
  if (!CanCall()) return;
  if (filled)
    Call(onLoaded);
  else if (onFailed)
    onFailed(error);
}

void Banner::Disposing() {
  if (auto* sim = NetworkSimulator::Current()) sim->TakeOffScreen(*this);
}

}  // namespace adsdk::facebook
