#include "Session.h"

#include <unistd.h>

#include <iostream>
#include <stdexcept>

#include "content/InstallGame.h"
#include "TextFormat.h"
#include "Version.h"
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
  const auto output = [this](std::unique_ptr<OutputChannel> channel) {
    channel->onFailure = [this] { engine_->device().Quit(); };
    return std::make_unique<OutputStream>(std::move(channel));
  };
  if (!options.logFile.empty())
    logFile_ = output(OutputChannel::AppendTo(options.logFile, "the log file " + EscapeControls(options.logFile)));
  if (!options.analyticsFile.empty())
    analyticsFile_ = output(
        OutputChannel::AppendTo(options.analyticsFile, "the analytics file " + EscapeControls(options.analyticsFile)));
  standardOutput_ = output(std::make_unique<OutputChannel>(STDOUT_FILENO, "standard output", false));
  // Each line is written out as it comes, so a line on its way is all a crash can lose.
  engine_->log().SetSink([this](std::string_view line) {
    if (recorder_) recorder_->AddLogLine(line);
    if (logFile_) *logFile_ << EscapeControls(line) << '\n' << std::flush;
    if (onLogLine) onLogLine(line);
  });
  analytics_->SetSink([this](const kits::AnalyticsEvent& event) {
    if (recorder_) recorder_->AddEvent(event);
    if (analyticsFile_) *analyticsFile_ << kits::Analytics::ToJsonLine(event) << '\n' << std::flush;
    if (onEvent) onEvent(event);
  });
  content::Options contentOptions;
  contentOptions.contentDir = options.contentDir;
  contentOptions.bindings = &bindings_;
  contentOptions.padBindings = &padBindings_;
  contentOptions.menuBackdrop = options.display == HostDisplay::Window;
  mission_.SetContent(content::InstallGame(*engine_, contentOptions));
  contentDir_ = options.contentDir;
  if (options.replay.empty() && !options.profile.empty()) replayFolder_ = ReplayFolder::BesideProfile(options.profile);
  if (options.replay.empty() && options.recordReplays && !options.profile.empty()) {
    recorder_ = std::make_unique<ReplayRecorder>(*engine_, ReplayFolder::BesideProfile(options.profile), GameVersion(),
                                                 ContentHash(options.contentDir));
    // Said in the log while playing; once the game is closing, on standard error (the log's
    // readers have gone and the screen is given back).
    recorder_->onProblem = [this](const std::string& problem) {
      if (closing_)
        std::cerr << "longshot: " << EscapeControls(problem) << '\n';
      else
        engine_->log().Line("Replay: " + problem);
    };
    adScreen_.onInput = [this](std::string kind, std::vector<std::string> words) {
      recorder_->AddInput(std::move(kind), std::move(words));
    };
    recorder_->carriedState = [this] {
      auto carried = mission_.CarriedState();
      // An ad put up as the last mission was left is still on screen as this one begins.
      for (const auto& ad : adScreen_.OnScreen())
        if (ad.fullScreen) carried.emplace_back("adOnScreen", ad.network + " " + ad.format);
      return carried;
    };
    mission_.onShortcut = [this](std::vector<std::string> words) { recorder_->AddInput("probe", std::move(words)); };
  }
}

Session::~Session() {
  onLogLine = nullptr;
  onEvent = nullptr;
  // A mission still being played when the game closes is kept too.
  closing_ = true;
  if (recorder_) {
    try {
      recorder_->Finish();
    } catch (const std::exception&) {
      // Closing: the profile's own failures were reported where they happened.
    }
  }
  recorder_.reset();
  // Scenes go first: the ads manager and the SDK objects it owns still talk to the networks.
  engine_.reset();
  simulator_.reset();
}

void Session::Start() { engine_->LoadScene(0); }

const OutputChannel* Session::FailedOutput() const {
  for (const auto* stream : {logFile_.get(), analyticsFile_.get(), standardOutput_.get()})
    if (stream && stream->channel().failure()) return &stream->channel();
  return nullptr;
}

void Session::KeepInMemory(Keep keep) {
  const bool all = keep == Keep::Everything, none = keep == Keep::Nothing;
  engine_->log().KeepAtMost(all ? engine::Log::kEveryLine : none ? 0 : kRecentLines);
  analytics_->KeepAtMost(all ? kits::Analytics::kEveryEvent : none ? 0 : kRecentEvents);
}

std::string Session::KeepLastReplay() {
  ReplayRecorder* recorder = recorder_.get();
  if (!recorder) return "No replay to keep: replays are off (--no-replays)";
  if (!recorder->hasEndedMission()) return "No replay to keep yet: finish or leave a mission first";
  std::filesystem::path kept;
  const std::string problem = recorder->KeepLast(kept);
  if (!problem.empty()) return "The replay could not be kept: " + problem;
  return "Replay kept: " + kept.string();
}

}  // namespace app
