#include "Session.h"

#include <stdexcept>

#include "content/InstallGame.h"
#include "TextFormat.h"
#include "platform/engine/Engine.h"

namespace app {
namespace {

engine::EngineServices Services(const HostOptions& options, std::unique_ptr<engine::KeyValueStore> profile) {
  engine::EngineServices services;
  services.store = std::move(profile);
  services.seed = options.seed;
  return services;
}

}  // namespace

Session::Session(const HostOptions& options, std::unique_ptr<engine::KeyValueStore> profile)
    : engine_(std::make_unique<engine::Engine>(Services(options, std::move(profile)))),
      simulator_(std::make_unique<adsdk::NetworkSimulator>(*engine_)),
      analytics_(std::make_unique<kits::Analytics>()),
      mission_(*engine_),
      menus_(*engine_) {
  if (!options.logFile.empty()) {
    logFile_.open(options.logFile, std::ios::app);
    if (!logFile_) throw std::runtime_error("cannot write the log file " + options.logFile);
  }
  if (!options.analyticsFile.empty()) {
    analyticsFile_.open(options.analyticsFile, std::ios::app);
    if (!analyticsFile_) throw std::runtime_error("cannot write the analytics file " + options.analyticsFile);
  }
  engine_->log().SetSink([this](std::string_view line) {
    if (logFile_.is_open()) logFile_ << EscapeControls(line) << std::endl;
    if (onLogLine) onLogLine(line);
  });
  analytics_->SetSink([this](const kits::AnalyticsEvent& event) {
    if (analyticsFile_.is_open()) analyticsFile_ << kits::Analytics::ToJsonLine(event) << std::endl;
    if (onEvent) onEvent(event);
  });
  content::Options contentOptions;
  contentOptions.contentDir = options.contentDir;
  mission_.SetContent(content::InstallGame(*engine_, contentOptions));
}

Session::~Session() {
  onLogLine = nullptr;
  onEvent = nullptr;
  // Scenes go first: the ads manager and the SDK objects it owns still talk to the networks.
  engine_.reset();
  simulator_.reset();
}

void Session::Start() { engine_->LoadScene(0); }

void Session::KeepInMemory(Keep keep) {
  const bool all = keep == Keep::Everything, none = keep == Keep::Nothing;
  engine_->log().KeepAtMost(all ? engine::Log::kEveryLine : none ? 0 : kRecentLines);
  analytics_->KeepAtMost(all ? kits::Analytics::kEveryEvent : none ? 0 : kRecentEvents);
}

}  // namespace app
