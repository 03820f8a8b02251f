#pragma once
// Records every mission the session plays, in any host: from the moment its scene is built
// (with the profile, the time and the randomness it found then) to the moment it is left,
// every input the simulation took by step. The replay is written once, when the mission ends,
// into the replay folder; a replay that cannot be written is reported and play goes on.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/kits/Analytics.h"
#include "replay/MissionTrace.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"

namespace engine {
class Engine;
}
namespace fps {
struct PlayerAction;
class PlayerInput;
}  // namespace fps

namespace app {

class ReplayRecorder {
 public:
  ReplayRecorder(engine::Engine& engine, ReplayFolder folder, std::string gameVersion, std::string contentHash);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // What the session saw and the hosts did outside the player's input path.
  void AddLogLine(std::string_view line);
  void AddEvent(const kits::AnalyticsEvent& event);
  void AddInput(std::string kind, std::vector<std::string> words);

  // Ends the mission in progress now (the game is closing) and writes its replay.
  void Finish();
  bool recording() const { return mission_ != nullptr; }

  // Keeps the last mission's replay in the kept folder, where no pruning reaches, named as it
  // was in the folder; empty with `kept` set when done, else why not.
  std::string KeepLast(std::filesystem::path& kept);
  const std::optional<std::filesystem::path>& lastWritten() const { return lastWritten_; }
  bool hasEndedMission() const { return last_.has_value(); }  // a mission has ended: there is one to keep

  // What earlier missions of the run left for the next, read as each mission's scene is built.
  std::function<std::vector<std::pair<std::string, std::string>>()> carriedState;
  // Where a replay that could not be written is reported (the host's log); play goes on.
  std::function<void(const std::string&)> onProblem;

 private:
  struct Mission {
    Replay replay;
    long long startFrame = 0;  // the engine's frame count as the scene was built
    MissionTrace trace;
    engine::Ref<fps::PlayerInput> listening;  // the rig whose calls are heard
  };

  void OnSceneSwitch(int buildIndex);
  void OnFrameStart();
  long long Step() const;

  engine::Engine& engine_;
  ReplayFolder folder_;
  std::string gameVersion_;
  std::string contentHash_;
  std::unique_ptr<Mission> mission_;
  std::optional<std::filesystem::path> lastWritten_;
  std::optional<Replay> last_;   // the last mission's, for a keep asked for after it ended
  std::shared_ptr<bool> alive_;  // the frame hook's way to know the recorder is gone
};

// Whether a scene is one a mission is played in.
bool IsMissionScene(std::string_view sceneName);

}  // namespace app
