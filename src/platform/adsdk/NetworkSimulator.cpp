/*
 * Runs each load from BeginLoad to its answer and keeps the stack of shown ads. The engine's frame
 * hook calls Tick, which ages the pending loads and posts an answer for those that are due;
 * PutOnScreen adds to the stack, and Answer and ClickBanner search it from the top. Calls into ad
 * objects go through Deliver, so they run from the engine's queue and not inside the caller. The
 * SDKs find the running instance through Current.
 */
#include "platform/adsdk/NetworkSimulator.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace adsdk {

namespace {
NetworkSimulator* current = nullptr;
// A long run with a failing Quill placement retries forever; keep the recent loads only.
constexpr size_t kKeptLoadRecords = 256;
// Frame times are floats: 30 frames of 1/60 s must count as half a second.
constexpr double kTimeSlack = 1e-6;
}  // namespace

const char* NetworkName(Network network) {
  switch (network) {
    case Network::AdMob: return "admob";
    case Network::Facebook: return "facebook";
    case Network::Quill: return "quill";
  }
  return "?";
}

const char* FormatName(Format format) {
  switch (format) {
    case Format::Banner: return "banner";
    case Format::Interstitial: return "interstitial";
    case Format::Rewarded: return "rewarded";
    case Format::Video: return "video";
  }
  return "?";
}

std::optional<Network> ParseNetwork(std::string_view name) {
  for (Network n : {Network::AdMob, Network::Facebook, Network::Quill})
    if (name == NetworkName(n)) return n;
  return std::nullopt;
}

std::optional<Format> ParseFormat(std::string_view name) {
  for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded, Format::Video})
    if (name == FormatName(f)) return f;
  return std::nullopt;
}

std::optional<AdAnswer> ParseAnswer(std::string_view name) {
  if (name == "watch") return AdAnswer::Watch;
  if (name == "skip") return AdAnswer::Skip;
  if (name == "fail") return AdAnswer::Fail;
  if (name == "close") return AdAnswer::Close;
  if (name == "click") return AdAnswer::Click;
  return std::nullopt;
}

NetworkSimulator::NetworkSimulator(engine::Engine& engine) : engine_(engine), alive_(std::make_shared<bool>(true)) {
  // Thrown before current is assigned, so a failed second construction leaves the running
  // simulator in place.
  if (current) throw std::logic_error("only one ad network simulator may run at a time");
  current = this;
  // The hook may still be called after the simulator is destroyed. The weak pointer then fails to
  // lock, and the captured this is not touched.
  std::weak_ptr<bool> alive = alive_;
  engine::Engine* host = &engine;
  engine.AddFrameHook([alive, this, host] {
    if (alive.lock()) Tick(host->time().unscaledDeltaTime);
  });
}

NetworkSimulator::~NetworkSimulator() {
  if (current == this) current = nullptr;
}

NetworkSimulator* NetworkSimulator::Current() { return current; }

void NetworkSimulator::SetRule(Network network, Format format, LoadRule rule) {
  rules_[{network, format}] = std::move(rule);
}

const LoadRule& NetworkSimulator::rule(Network network, Format format) const {
  // Static because a reference is returned. Networks without a rule of their own thus fill after
  // half a second.
  static const LoadRule fallback;
  auto it = rules_.find({network, format});
  return it == rules_.end() ? fallback : it->second;
}

void NetworkSimulator::SetFill(Network network, Format format, bool fills) {
  // Works on a copy so that frames and seconds survive. The error text is reset to "No fill" even
  // when the load is to succeed.
  LoadRule r = rule(network, format);
  r.outcome = fills ? LoadOutcome::Fill : LoadOutcome::Fail;
  r.error = "No fill";
  SetRule(network, format, std::move(r));
}

void NetworkSimulator::SetDelay(int frames, double seconds) {
  for (Network n : {Network::AdMob, Network::Facebook, Network::Quill})
    for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded, Format::Video}) {
      // Outcome and error are kept, and only the delay changes. Loads already pending hold their
      // own copy of the rule and keep their old delay.
      LoadRule r = rule(n, f);
      r.frames = frames;
      r.seconds = seconds;
      SetRule(n, f, std::move(r));
    }
}

void NetworkSimulator::Tick(double realSeconds) {
  std::vector<PendingLoad> answered, waiting;
  for (PendingLoad& load : pending_) {
    ++load.ticks;
    load.seconds += realSeconds;
    // Both limits must be met, and the current tick counts: frames 3 with seconds 0 answers on the
    // third tick, while 0 and 0 still waits for the first. A Pending rule is never due, so its
    // load stays until cancelled.
    const bool due = load.rule.outcome != LoadOutcome::Pending && load.ticks >= load.rule.frames &&
                     load.seconds + kTimeSlack >= load.rule.seconds;
    (due ? answered : waiting).push_back(std::move(load));
  }
  // Loads that are not due go back in their old order; the due ones have left pending_, so
  // CancelLoads no longer reaches them.
  pending_ = std::move(waiting);
  for (auto& load : answered) {
    const bool filled = load.rule.outcome == LoadOutcome::Fill;
    // The call owns the ad, so the ad lives until it is answered. The simulator may be gone by
    // then, so its flag is touched only while alive_ exists; the ad is answered either way.
    Deliver([this, alive = std::weak_ptr<bool>(alive_), ad = std::move(load.ad), filled, error = load.rule.error] {
      const bool live = !alive.expired();
      if (live) answeringLoad_ = true;
      ad->LoadAnswered(filled, error);
      if (live) answeringLoad_ = false;
    });
  }
}

std::vector<AdOnScreen> NetworkSimulator::adsOnScreen() const {
  std::vector<AdOnScreen> out;
  // A banner the game let go of without taking it down leaves an expired entry behind, which is
  // skipped here.
  for (const auto& s : shown_)
    if (!s.ad.expired()) out.push_back(s.what);
  return out;
}

bool NetworkSimulator::fullScreenAdOnScreen() const {
  return std::any_of(shown_.begin(), shown_.end(), [](const Shown& s) { return s.what.fullScreen && !s.ad.expired(); });
}

bool NetworkSimulator::Answer(AdAnswer answer) {
  // PutOnScreen appends, so walking backwards meets the topmost ad first.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    if (!it->what.fullScreen || it->ad.expired()) continue;
    // Copied before the erase, which destroys the entry and with it what may be the last reference
    // to the ad.
    std::shared_ptr<SimulatedAd> ad = it->keep;
    // A reverse iterator's base is one place past its element. With three entries, rbegin has base
    // 3, and the next one has base 2, the index to erase. The ad leaves the screen at once, though
    // Answered runs later.
    shown_.erase(std::next(it).base());
    Deliver([ad, answer] { ad->Answered(answer); });
    return true;
  }
  return false;
}

bool NetworkSimulator::ClickBanner(Network network) {
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    if (it->what.fullScreen || it->what.network != network) continue;
    std::shared_ptr<SimulatedAd> ad = it->ad.lock();
    if (!ad) continue;
    // The banner stays on screen after a tap, so it can be tapped again.
    Deliver([ad] { ad->Clicked(); });
    return true;
  }
  return false;
}

int NetworkSimulator::PendingLoads(Network network, Format format) const {
  return static_cast<int>(std::count_if(pending_.begin(), pending_.end(), [&](const PendingLoad& p) {
    return p.network == network && p.format == format;
  }));
}

void NetworkSimulator::BeginLoad(SimulatedAd& ad, LoadRecord record) {
  // The ad must be owned by a shared_ptr, or shared_from_this throws. The rule is copied here, and
  // network and format are read before record is moved on the next line.
  pending_.push_back({ad.shared_from_this(), &ad, record.network, record.format, rule(record.network, record.format)});
  loads_.push_back(std::move(record));
  // The oldest record goes first: the 257th load pushes out the first.
  if (loads_.size() > kKeptLoadRecords) loads_.erase(loads_.begin());
}

void NetworkSimulator::CancelLoads(const SimulatedAd& ad) {
  // Comparing addresses is enough here: a pending load owns its ad, so no newer object can have
  // the same address.
  std::erase_if(pending_, [&](const PendingLoad& p) { return p.raw == &ad; });
}

void NetworkSimulator::PutOnScreen(SimulatedAd& ad, Network network, Format format, bool fullScreen) {
  // Removing any earlier entry keeps one per ad and brings an ad that is shown again to the top.
  TakeOffScreen(ad);
  // A full-screen ad plays out even when the game lets go of its object meanwhile.
  shown_.push_back(
      {ad.weak_from_this(), fullScreen ? ad.shared_from_this() : nullptr, &ad, {network, format, fullScreen}});
}

void NetworkSimulator::TakeOffScreen(const SimulatedAd& ad) {
  std::erase_if(shown_, [&](const Shown& s) { return s.raw == &ad; });
}

bool NetworkSimulator::IsOnScreen(const SimulatedAd& ad) const {
  // A gone banner's entry may share the address of a newer object.
  return std::any_of(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.raw == &ad && !s.ad.expired(); });
}

void NetworkSimulator::Deliver(std::function<void()> call) { engine_.Post(std::move(call)); }

}  // namespace adsdk
