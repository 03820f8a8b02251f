/*
 * Carries an ad object from load to close. LoadAd hands the request to the current simulator,
 * whose answer returns through LoadAnswered and sets loaded_; Show then needs that flag, puts the
 * ad on screen and queues the impression for the next frame. The player's answer arrives in
 * Answered or Clicked. These paths test CanCall before they run a game callback, so a disposed ad
 * or one whose registered host is gone stays silent.
 */
#include "platform/adsdk/Facebook.h"

namespace adsdk::facebook {

namespace {
void Call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

void Ad::Register(engine::GameObject& host) {
  host_ = engine::Ref<engine::GameObject>(host);
  // An empty host_ alone could not tell an ad that was never registered, which may call back, from
  // one whose host was destroyed, which may not.
  registered_ = true;
}

void Ad::LoadAd() {
  auto* sim = NetworkSimulator::Current();
  if (disposed_ || !sim) return;
  // Dropping the load still pending first means repeated calls leave one load in flight, not
  // several answers.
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

void Ad::DeliverImpression(NetworkSimulator& sim) {
  // Held weakly so that the queued call does not prolong the ad's life: if the ad is gone by the
  // next frame, the cast yields null and no impression is raised.
  std::weak_ptr<SimulatedAd> self = weak_from_this();
  sim.Deliver([self] {
    auto ad = std::static_pointer_cast<Ad>(self.lock());
    if (ad && ad->CanCall()) Call(ad->onImpression);
  });
}

void Ad::LoadAnswered(bool filled, const std::string& error) {
  // CancelLoads cannot take back an answer that was already posted when Dispose ran, so such an
  // answer is dropped here.
  if (disposed_) return;
  // Set before the host check, so the loaded state stays right even when nobody can be told.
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
  // Stays set after the ad closes, so one object shows once: a second Show returns false even if
  // the object has been loaded again.
  shown_ = true;
  sim->PutOnScreen(*this, Network::Facebook, format_, true);
  DeliverImpression(*sim);
  return true;
}

std::shared_ptr<Interstitial> Interstitial::Create(std::string placementId) {
  return std::make_shared<Interstitial>(std::move(placementId));
}

void Interstitial::Answered(AdAnswer answer) {
  if (!CanCall()) return;
  // An ad that fails on screen takes its host activity down without a close.
  if (answer == AdAnswer::Fail) {
    Call(onActivityDestroyed);
    return;
  }
  // A click gives onClicked and then onClosed; Watch, Skip and Close give onClosed alone.
  if (answer == AdAnswer::Click) Call(onClicked);
  Call(onClosed);
}

std::shared_ptr<RewardedVideo> RewardedVideo::Create(std::string placementId) {
  return std::make_shared<RewardedVideo>(std::move(placementId));
}

void RewardedVideo::Answered(AdAnswer answer) {
  if (!CanCall()) return;
  // A video watched to the end is validated with the network's server; a failed one is not,
  // and takes its host activity down without a close.
  switch (answer) {
    case AdAnswer::Watch: Call(onServerValidated); break;
    case AdAnswer::Fail:
      Call(onServerValidationFailed);
      Call(onActivityDestroyed);
      return;
    case AdAnswer::Click: Call(onClicked); break;
    case AdAnswer::Skip:
    case AdAnswer::Close: break;
  }
  Call(onClosed);
}

// ---------------------------------------------------------------- banner

std::shared_ptr<Banner> Banner::Create(std::string placementId, BannerSize size) {
  return std::make_shared<Banner>(std::move(placementId), size);
}

void Banner::Show(BannerPosition) {
  auto* sim = NetworkSimulator::Current();
  if (!loaded_ || disposed_ || !sim) return;
  // Must be read before PutOnScreen, after which it would be true every time. Showing a banner
  // that is already up therefore raises no second impression.
  const bool alreadyShown = sim->IsOnScreen(*this);
  sim->PutOnScreen(*this, Network::Facebook, Format::Banner, false);
  if (!alreadyShown) DeliverImpression(*sim);
}

void Banner::Clicked() {
  if (CanCall()) Call(onClicked);
}

bool Banner::isOnScreen() const {
  auto* sim = NetworkSimulator::Current();
  return sim && sim->IsOnScreen(*this);
}

}  // namespace adsdk::facebook
