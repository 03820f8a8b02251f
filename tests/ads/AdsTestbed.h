#pragma once
// A running engine with the simulated ad networks and a way to create ads managers as the
// start-up screen does, with the authored settings. Loads answer one frame after they start.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdSettings.h"
#include "ads/AdsManager.h"
#include "ads/RewardReceivers.h"
#include "platform/adsdk/NetworkSimulator.h"
#include "platform/engine/Engine.h"

namespace ads_testing {

constexpr float kStep = 1.0f / 60.0f;

inline AdSettings AuthoredSettings() {
  const char* root = std::getenv("LONGSHOT_SOURCE_DIR");
  return AdSettings::Load(std::filesystem::path(root ? root : ".") / "content/data/ads.json");
}

struct AdsTestbed {
  engine::Engine engine;
  adsdk::NetworkSimulator sim{engine};

  AdsTestbed() { sim.SetDelay(1, 0); }

  // A manager object as its template builds it; hooks run at once, Start with the next frame.
  AdsManager& CreateManager(AdMode mode = AdMode::TestMode, const std::string& name = "AdsManager") {
    engine::Engine::Batch batch(engine);
    AdsManager& manager = engine.CreateObject(name).AddComponent<AdsManager>();
    AuthoredSettings().ApplyTo(manager);
    manager.adMode = mode;
    return manager;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kStep);
  }
  // Enough frames for every pending load (and its callback) to land.
  void Settle() { Frames(3); }
  // Answers the ad on screen and lets its callbacks arrive.
  void Answer(adsdk::AdAnswer answer) {
    sim.Answer(answer);
    Frames(1);
  }
  int Loads(adsdk::Network network, adsdk::Format format) const {
    int n = 0;
    for (const auto& l : sim.loads()) n += l.network == network && l.format == format;
    return n;
  }
  const adsdk::LoadRecord* LastLoad(adsdk::Network network, adsdk::Format format) const {
    const adsdk::LoadRecord* last = nullptr;
    for (const auto& l : sim.loads())
      if (l.network == network && l.format == format) last = &l;
    return last;
  }
  std::vector<std::string> LogSince(size_t from) {
    const auto& lines = engine.log().lines();
    return {lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end()};
  }
  size_t LogSize() { return engine.log().lines().size(); }
};

// A stand-in for every screen a Quill video pays: it writes each call it receives.
class RecordingReceiver : public engine::Component,
                          public MainMenuRewardReceiver,
                          public LevelSelectRewardReceiver,
                          public CharacterSelectionRewardReceiver,
                          public GunSelectionRewardReceiver,
                          public MissionRewardReceiver {
 public:
  std::vector<std::string> calls;
  void YesMainMenuReward() override { calls.push_back("YesMainMenuReward"); }
  void NoMainMenuReward() override { calls.push_back("NoMainMenuReward"); }
  void YesLevelSelectReward() override { calls.push_back("YesLevelSelectReward"); }
  void NoLevelSelectReward() override { calls.push_back("NoLevelSelectReward"); }
  void YesCharacterSelectionReward() override { calls.push_back("YesCharacterSelectionReward"); }
  void NoCharacterSelectionReward() override { calls.push_back("NoCharacterSelectionReward"); }
  void YesGunSelectionReward() override { calls.push_back("YesGunSelectionReward"); }
  void NoGunSelectionReward() override { calls.push_back("NoGunSelectionReward"); }
  void DoubleTheReward() override { calls.push_back("DoubleTheReward"); }
  void SkipTheLevel() override { calls.push_back("SkipTheLevel"); }
  void RewardedVideoFailed() override { calls.push_back("RewardedVideoFailed"); }
};

}  // namespace ads_testing
