#pragma once
// One run of the game as the host starts it: the engine with the player's profile, the
// simulated ad networks, the analytics service, the authored content, and where log lines
// and events go.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "GameProbes.h"
#include "Options.h"
#include "OutputChannel.h"
#include "platform/adsdk/NetworkSimulator.h"
#include "platform/engine/Engine.h"
#include "platform/kits/Analytics.h"
#include "profile/PlayerBindings.h"
#include "replay/ReplayRecorder.h"

namespace app {

class Session {
 public:
  // Throws content::ContentError when the content cannot be used, OutputOpenError when a log
  // or analytics file cannot be opened.
  Session(const HostOptions& options, std::unique_ptr<engine::KeyValueStore> profile);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Loads the start-up scene.
  void Start();

  // How much of the log and the analytics events the session holds in memory (the files get
  // every line and event as it comes, whatever is kept): a script keeps everything (`expect
  // log` reads it all), a player's terminal or window the most recent, a soak nothing.
  enum class Keep { Everything, Recent, Nothing };
  void KeepInMemory(Keep keep);
  static constexpr std::size_t kRecentLines = 200;
  static constexpr std::size_t kRecentEvents = 200;

  engine::Engine& engine() { return *engine_; }
  AdScreen& ads() { return adScreen_; }
  MissionProbe& mission() { return mission_; }
  MenuProbe& menus() { return menus_; }
  GameMissionProbe& gameMission() { return mission_; }
  // The recorder of every mission played; null when playing a replay back or asked to keep none.
  ReplayRecorder* recorder() { return recorder_.get(); }
  // A player's keep (F9 in the window and the terminal): the last mission's replay into the
  // kept folder, where no pruning reaches it. What to tell the player.
  std::string KeepLastReplay();
  // Where this profile's replays are, for the replays list; empty without a profile file.
  const std::optional<ReplayFolder>& replayFolder() const { return replayFolder_; }
  const std::string& contentDir() const { return contentDir_; }
  // Which key does which mission action; a host gives it its table before Start().
  bindings::Bindings& bindings() { return bindings_; }
  // Which pad button does which; a host with gamepads gives it the pad's table the same way.
  bindings::Bindings& padBindings() { return padBindings_; }

  // Where the front end wants log lines and events, besides the files.
  std::function<void(std::string_view)> onLogLine;
  std::function<void(const kits::AnalyticsEvent&)> onEvent;

  // Standard output, for a host that writes what it sees there (the script protocol).
  std::ostream& standardOutput() { return *standardOutput_; }
  const OutputChannel& standardOutputChannel() const { return standardOutput_->channel(); }

  // The log file, the analytics file or standard output when a write to it failed, else null.
  // A failed output asks the game to quit, so every host's loop ends at its next frame and the
  // program reports it (see Host.h).
  const OutputChannel* FailedOutput() const;

 private:
  bindings::Bindings bindings_, padBindings_;  // before the engine: its scenes' Controls panel points here
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<adsdk::NetworkSimulator> simulator_;
  std::unique_ptr<kits::Analytics> analytics_;
  SimulatorAdScreen adScreen_;
  GameMissionProbe mission_;
  GameMenuProbe menus_;
  std::unique_ptr<OutputStream> logFile_;
  std::unique_ptr<OutputStream> analyticsFile_;
  std::unique_ptr<OutputStream> standardOutput_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::optional<ReplayFolder> replayFolder_;
  std::string contentDir_;
  bool closing_ = false;  // the session is being taken down
};

}  // namespace app
