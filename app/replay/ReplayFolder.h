#pragma once
// The replay folder beside the profile (PROFILE's folder/replays, so --profile moves it too):
// the newest kLastKept missions, and under kept/ the replays a player chose to keep, which
// stay until deleted. Every file is written whole or not at all.

#include <filesystem>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace app {

// A replay as the replays list shows it.
struct ReplayListing {
  std::filesystem::path path;
  bool kept = false;    // in kept/: a player's keep or a best, never pruned
  std::string title;    // the file's name without ".replay"
  std::string outcome;  // how its mission ended; "unreadable" for a file that is not a usable replay
};

class ReplayFolder {
 public:
  static constexpr int kLastKept = 50;

  explicit ReplayFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // The folder for a profile file.
  static ReplayFolder BesideProfile(const std::filesystem::path& profile);

  const std::filesystem::path& path() const { return folder_; }
  std::filesystem::path keptPath() const { return folder_ / "kept"; }

  // Writes the replay under a new name (its time and scene), then lets the oldest go beyond
  // kLastKept. Throws ReplayError saying what failed; nothing half-written stays.
  std::filesystem::path Write(const Replay& replay, const std::string& missionName) const;
  // Every replay there, kept or not, the most recently played first; unreadable files last.
  std::vector<ReplayListing> List() const;
  // Writes the replay into kept/ as NAME.replay (NAME made safe for a file name; NAME_02 and
  // on when the name is taken: a kept replay is never written over).
  std::filesystem::path Keep(const Replay& replay, const std::string& name) const;

 private:
  void Prune() const;
  std::filesystem::path folder_;
};

// Writes `text` to `path` through a temporary file in the same folder, synced and renamed.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

}  // namespace app
