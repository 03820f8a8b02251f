/*
 * Plays a recorded mission without a screen and reports through its exit code whether it came out
 * the same. LoadReplay refuses an unreadable or mismatched file before the session is touched.
 * PlayReplayHeadless then steps a ReplayPlayer to its ending and compares the final hash with the
 * recorded one.
 */
#include "playback/ReplayHost.h"

#include <fstream>
#include <iostream>

#include "ExitCodes.h"
#include "Session.h"
#include "TextFormat.h"
#include "Version.h"
#include "playback/ReplayPlayer.h"

namespace app {

int LoadReplay(const HostOptions& options, Replay& replay, std::ostream& err) {
  try {
    replay = ReadReplayFile(options.replay);
  } catch (const ReplayError& e) {
    err << "longshot: cannot play the replay: " << EscapeControls(e.what()) << '\n';
    return kExitBadInput;
  }
  const std::string mismatch = ReplayMismatch(replay, GameVersion(), ContentHash(options.contentDir));
  if (!mismatch.empty()) {
    err << "longshot: the replay " << EscapeControls(options.replay) << " cannot be played here: " << mismatch << '\n';
    return kExitReplayMismatch;
  }
  return 0;
}

int PlayReplayHeadless(Session& session, const HostOptions& options, std::ostream& out, std::ostream& err,
                       const std::function<void()>& afterStep) {
  Replay replay;
  if (const int code = LoadReplay(options, replay, err)) return code;
  std::ofstream hashes;
  if (!options.frameHashes.empty()) {
    // Opened before play begins, so an unwritable path fails at once instead of after a whole
    // mission.
    hashes.open(options.frameHashes, std::ios::trunc);
    if (!hashes) {
      err << "longshot: cannot write the frame hashes to " << EscapeControls(options.frameHashes) << '\n';
      return kExitBadInput;
    }
  }
  // Copied now because the replay is moved into the player on the next line.
  const std::string recorded = replay.hash;
  ReplayPlayer player(session, std::move(replay));
  try {
    player.Begin();
    while (!player.finished()) {
      for (const auto& line : player.Step()) out << EscapeControls(line) << '\n';
      // Hashed before afterStep runs, so the line shows the world as the step left it.
      if (hashes.is_open()) hashes << player.step() << ' ' << WorldStateHash(session.engine()) << '\n';
      if (afterStep) afterStep();
    }
  } catch (const ReplayError& e) {
    // Begin and Step both end up here; exceptions other than ReplayError pass to the caller.
    err << "longshot: the replay left its mission: " << EscapeControls(e.what()) << '\n';
    return kExitReplayDiverged;
  }
  // The loop ends only once an ending is set; a replay of zero frames gets its own in Begin.
  const auto& ending = *player.ending();
  out << "replay: outcome=" << ending.outcome << " hash=" << ending.hash << " steps=" << player.step() << '\n';
  // Flushed first so the result line comes before the error when both streams share a terminal.
  out.flush();
  if (ending.hash != recorded) {
    err << "longshot: the replay played to another result than it recorded (hash " << recorded << ")\n";
    return kExitReplayDiverged;
  }
  return 0;
}

}  // namespace app
