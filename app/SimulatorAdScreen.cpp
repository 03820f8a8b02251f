/*
 * Passes a host's ad questions and actions to the current network simulator, looked up again on
 * each call because there may be none. An action that can be passed on is first told to onInput as
 * plain words, which is how a session's recorder gets it, and then carried out.
 */
#include "GameProbes.h"
#include "platform/adsdk/NetworkSimulator.h"

namespace app {

std::vector<ShownAd> SimulatorAdScreen::OnScreen() const {
  std::vector<ShownAd> shown;
  if (auto* simulator = adsdk::NetworkSimulator::Current())
    for (const auto& ad : simulator->adsOnScreen())
      shown.push_back({adsdk::NetworkName(ad.network), adsdk::FormatName(ad.format), ad.fullScreen});
  return shown;
}

bool SimulatorAdScreen::Answer(AdAnswer answer) {
  auto* simulator = adsdk::NetworkSimulator::Current();
  if (!simulator) return false;
  // Indexed by the enumerator's value, so the words must stay in the order of AdAnswer.
  static const char* const kNames[] = {"watch", "skip", "fail", "close", "click"};
  // Told before the simulator answers, so an answer it turns down is told as well.
  if (onInput) onInput("ad", {kNames[static_cast<int>(answer)]});
  switch (answer) {
    case AdAnswer::Watch: return simulator->Answer(adsdk::AdAnswer::Watch);
    case AdAnswer::Skip: return simulator->Answer(adsdk::AdAnswer::Skip);
    case AdAnswer::Fail: return simulator->Answer(adsdk::AdAnswer::Fail);
    case AdAnswer::Close: return simulator->Answer(adsdk::AdAnswer::Close);
    case AdAnswer::Click: return simulator->Answer(adsdk::AdAnswer::Click);
  }
  return false;
}

bool SimulatorAdScreen::ClickBanner(const std::string& network) {
  auto* simulator = adsdk::NetworkSimulator::Current();
  const auto n = adsdk::ParseNetwork(network);
  if (onInput && simulator && n) onInput("banner", {network});
  return simulator && n && simulator->ClickBanner(*n);
}

void SimulatorAdScreen::Fill(const std::string& network, const std::string& format, bool fills) {
  auto* simulator = adsdk::NetworkSimulator::Current();
  const auto n = adsdk::ParseNetwork(network);
  const auto f = adsdk::ParseFormat(format);
  // Both names must parse: with one unknown word nothing is told and no fill is changed.
  if (onInput && simulator && n && f) onInput("fill", {network, format, fills ? "yes" : "no"});
  if (simulator && n && f) simulator->SetFill(*n, *f, fills);
}

}  // namespace app
