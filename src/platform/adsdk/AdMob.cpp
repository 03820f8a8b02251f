/*
 * Gives banner, interstitial and rewarded video their behaviour on top of the network simulator.
 * LoadAd starts a request, LoadAnswered records the result and raises the matching event, and
 * showing puts the ad on screen. What the player does then comes in through Clicked or Answered,
 * which raise the closing events. Without a current simulator, loading and showing do nothing.
 */
#include "platform/adsdk/AdMob.h"

namespace adsdk::admob {

void Sdk::Initialize(const std::string& appId) {
  if (auto* sim = NetworkSimulator::Current()) sim->admobAppId = appId;
}

// ---------------------------------------------------------------- banner

std::shared_ptr<Banner> Banner::Create(std::string unitId, AdSize size, AdPosition position) {
  auto banner = std::make_shared<Banner>();
  banner->unitId_ = std::move(unitId);
  banner->size_ = size;
  banner->position_ = position;
  return banner;
}

void Banner::LoadAd(const AdRequest& request) {
  auto* sim = NetworkSimulator::Current();
  if (destroyed_ || !sim) return;
  // Dropping the pending request first means only the newest one can answer. A banner already
  // loaded stays up meanwhile, as loaded_ is left alone.
  sim->CancelLoads(*this);
  sim->BeginLoad(*this, {Network::AdMob, Format::Banner, unitId_, request});
}

void Banner::LoadAnswered(bool filled, const std::string& error) {
  if (destroyed_) return;
  if (!filled) {
    // A failed reload does not clear loaded_, so the earlier banner remains in place.
    onAdFailedToLoad.Invoke(*this, AdFailedToLoadEventArgs{error});
    return;
  }
  loaded_ = true;
  // Placed before the event, so a listener that calls Hide has the last word.
  Place();
  onAdLoaded.Invoke(*this, EventArgs{});
}

void Banner::Show() {
  // Before a fill this only records the wish; LoadAnswered then places the banner.
  hidden_ = false;
  Place();
}

void Banner::Hide() {
  hidden_ = true;
  Place();
}

void Banner::Destroy() {
  // Never cleared: from here on loads, answers and taps are ignored, and Place can only take the
  // banner down.
  destroyed_ = true;
  if (auto* sim = NetworkSimulator::Current()) {
    sim->CancelLoads(*this);
    sim->TakeOffScreen(*this);
  }
}

bool Banner::isOnScreen() const {
  auto* sim = NetworkSimulator::Current();
  return sim && sim->IsOnScreen(*this);
}

// A tapped banner opens the advertiser's page over the game, which leaves for it and comes back.
void Banner::Clicked() {
  if (destroyed_) return;
  onAdOpening.Invoke(*this, EventArgs{});
  onAdLeavingApplication.Invoke(*this, EventArgs{});
  onAdClosed.Invoke(*this, EventArgs{});
}

void Banner::Place() {
  auto* sim = NetworkSimulator::Current();
  if (!sim) return;
  // The one place that decides visibility, from all three flags. A banner hidden while loading
  // gets its fill but stays off screen until Show.
  if (loaded_ && !hidden_ && !destroyed_)
    sim->PutOnScreen(*this, Network::AdMob, Format::Banner, false);
  else
    sim->TakeOffScreen(*this);
}

// ---------------------------------------------------------------- interstitial

std::shared_ptr<Interstitial> Interstitial::Create(std::string unitId) {
  auto ad = std::make_shared<Interstitial>();
  ad->unitId_ = std::move(unitId);
  return ad;
}

void Interstitial::LoadAd(const AdRequest& request) {
  auto* sim = NetworkSimulator::Current();
  if (destroyed_ || !sim) return;
  // A new request gives up the ad held so far, so IsLoaded is false until a fill arrives.
  loaded_ = false;
  shown_ = false;
  sim->CancelLoads(*this);
  sim->BeginLoad(*this, {Network::AdMob, Format::Interstitial, unitId_, request});
}

// An interstitial is good for one showing; after that only another LoadAd makes it ready.
bool Interstitial::IsLoaded() const { return loaded_ && !shown_ && !destroyed_; }

void Interstitial::Show() {
  auto* sim = NetworkSimulator::Current();
  if (!IsLoaded() || !sim) return;
  // Set before the ad goes on screen, so a second Show returns at the check above.
  shown_ = true;
  sim->PutOnScreen(*this, Network::AdMob, Format::Interstitial, true);
  // The weak pointer keeps the callback from extending the ad's life; if the ad is gone by then,
  // no event is raised. It needs an ad owned by a shared pointer, as Create returns.
  std::weak_ptr<SimulatedAd> self = weak_from_this();
  sim->Deliver([self] {
    if (auto ad = std::static_pointer_cast<Interstitial>(self.lock())) ad->onAdOpening.Invoke(*ad, EventArgs{});
  });
}

void Interstitial::Destroy() {
  // An interstitial already on screen plays out and still reports its close.
  destroyed_ = true;
  if (auto* sim = NetworkSimulator::Current()) sim->CancelLoads(*this);
}

void Interstitial::LoadAnswered(bool filled, const std::string& error) {
  // An answer that still reaches a destroyed ad raises no event.
  if (destroyed_) return;
  if (!filled) {
    onAdFailedToLoad.Invoke(*this, AdFailedToLoadEventArgs{error});
    return;
  }
  loaded_ = true;
  onAdLoaded.Invoke(*this, EventArgs{});
}

void Interstitial::Answered(AdAnswer answer) {
  // A tap reports leaving first and the close second; other answers report the close alone.
  if (answer == AdAnswer::Click) onAdLeavingApplication.Invoke(*this, EventArgs{});
  onAdClosed.Invoke(*this, EventArgs{});
}

// ---------------------------------------------------------------- rewarded video

std::shared_ptr<RewardedVideo> RewardedVideo::Instance() {
  auto* sim = NetworkSimulator::Current();
  if (!sim) return nullptr;
  // Held by reference, so the video made on the first call is stored in the simulator and later
  // calls share it, listeners included.
  auto& shared = sim->admobRewardedVideo();
  if (!shared) shared = std::make_shared<RewardedVideo>();
  return shared;
}

void RewardedVideo::LoadAd(const AdRequest& request, const std::string& unitId) {
  auto* sim = NetworkSimulator::Current();
  if (!sim) return;
  unitId_ = unitId;
  // The shared video holds one fill at a time, so asking again drops the present one, even for
  // another unit.
  loaded_ = false;
  sim->CancelLoads(*this);
  sim->BeginLoad(*this, {Network::AdMob, Format::Rewarded, unitId_, request});
}

bool RewardedVideo::IsLoaded() const { return loaded_; }

void RewardedVideo::Show() {
  auto* sim = NetworkSimulator::Current();
  if (!loaded_ || !sim) return;
  // One fill pays for one showing: IsLoaded is false from here until the next fill.
  loaded_ = false;
  sim->PutOnScreen(*this, Network::AdMob, Format::Rewarded, true);
  // The video opens and starts as it comes on screen, before the player does anything.
  std::weak_ptr<SimulatedAd> self = weak_from_this();
  sim->Deliver([self] {
    if (auto ad = std::static_pointer_cast<RewardedVideo>(self.lock())) {
      ad->onAdOpening.Invoke(*ad, EventArgs{});
      ad->onAdStarted.Invoke(*ad, EventArgs{});
    }
  });
}

void RewardedVideo::LoadAnswered(bool filled, const std::string& error) {
  if (!filled) {
    // loaded_ is already false from LoadAd, so a failure has only to be reported.
    onAdFailedToLoad.Invoke(*this, AdFailedToLoadEventArgs{error});
    return;
  }
  loaded_ = true;
  onAdLoaded.Invoke(*this, EventArgs{});
}

void RewardedVideo::Answered(AdAnswer answer) {
  // Only a video watched to the end pays, and the reward comes before the close. A tap on the
  // video leaves for the advertiser before the end.
  if (answer == AdAnswer::Watch) onAdRewarded.Invoke(*this, reward);
  if (answer == AdAnswer::Click) onAdLeavingApplication.Invoke(*this, EventArgs{});
  // Every answer ends in a close. A tap gives leaving, then close, without a reward.
  onAdClosed.Invoke(*this, EventArgs{});
}

}  // namespace adsdk::admob
