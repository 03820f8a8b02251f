#pragma once
// Plays a recorded mission back in a session of its own: the start-up runs as on any launch,
// then the mission's scene is built with the profile, the time and the randomness it was
// recorded with, and each step takes the recorded inputs before it runs. The session's
// store is an in-memory copy, so playback never writes the player's profile, and every ad is
// answered as it was.

#include <optional>
#include <string>
#include <vector>

#include "replay/MissionTrace.h"
#include "replay/ReplayFile.h"

namespace app {

class Session;

// What a replay must match to be played: a replay of another format, game or content could
// play into a different mission without a word. Empty when it matches, else which differs.
std::string ReplayMismatch(const Replay& replay, const std::string& gameVersion, const std::string& contentHash);

class ReplayPlayer {
 public:
  ReplayPlayer(Session& session, Replay replay);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // The start-up, then the mission's scene as it was recorded. Throws ReplayError when the
  // start-up never reaches the menus.
  void Begin();
  // The inputs due, then one step; the lines a script would have printed for them ("shot:
  // ..."). Throws ReplayError when an input cannot be carried out.
  std::vector<std::string> Step();
  bool finished() const { return ending_.has_value(); }
  long long step() const;
  long long steps() const { return replay_.frames; }
  const Replay& replay() const { return replay_; }
  // How the played mission ended; set once finished.
  const std::optional<MissionTrace::Ending>& ending() const { return ending_; }

 private:
  void OnSceneSwitch(int buildIndex);
  void Restore();

  Session& session_;
  Replay replay_;
  std::optional<MissionTrace> trace_;
  std::optional<MissionTrace::Ending> ending_;
  long long startFrame_ = -1;   // the engine's frame count as the mission's scene was built
  long long landingsSeen_ = 0;  // rounds whose `shot:` line is printed
  std::size_t nextInput_ = 0;
};

}  // namespace app
