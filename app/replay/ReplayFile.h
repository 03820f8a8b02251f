#pragma once
// A mission's replay as it is kept on disk: a header that says which game, content and
// profile it was played with, then every input the simulation took, by fixed step. The format
// is text, one record a line, and versioned (docs/replays.md).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/KeyValueStore.h"

namespace app {

// A replay file that cannot be used: not a regular file, too large, not a replay, or damaged.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One input, taken before the step `frame` (counted from the mission's first step, 0), or,
// when `posted`, carried out among that step's posted calls: the hosts post a pressed widget
// to the engine, and a press inside a step is not the same as one between steps.
struct ReplayInput {
  long long frame = 0;
  bool posted = false;
  // "act" (the player's input path), "widget" (a press, toggle, slide or typing), "ad" (an
  // answer to the ad on screen), "fill" (how a network's next loads answer), "banner" (a
  // tapped banner), "probe" (a script's shortcut: kill, die, goto).
  std::string kind;
  std::vector<std::string> words;  // the input's own words, as ReplayInput's writer gave them
};

struct Replay {
  static constexpr int kFormatVersion = 2;

  int formatVersion = kFormatVersion;
  std::string gameVersion;       // the version of the game that recorded it
  std::string contentHash;       // ContentHash of the content it was played with
  std::uint64_t seed = 0;        // the session's seed (for the reader; play resumes from `random`)
  std::string random;            // the randomness's whole state as the mission's scene was built
  std::uint64_t clockTicks = 0;  // the local time at the mission's start, in 100 ns ticks
  std::string scene;             // the gameplay scene the mission was played in
  std::vector<std::pair<std::string, std::string>> settings;  // settings that change play
  std::vector<std::pair<std::string, std::string>> carried;   // what earlier missions of the run left
  std::vector<engine::StoredEntry> profile;                   // the whole profile at the start
  std::vector<ReplayInput> inputs;                            // in the order they were taken
  long long frames = 0;                                       // steps the mission ran
  std::string outcome;                                        // the mission's phase when it ended
  std::string hash;                                           // OutcomeHash of what was seen
};

// The file's text, and back. Parse throws ReplayError naming the line and what is wrong.
std::string WriteReplay(const Replay& replay);
Replay ParseReplay(std::string_view text);

// Reads a replay file as outside input, under the content files' rules: a regular file (or a
// link to one) within the replay size limit, opened without waiting on a pipe or a device.
Replay ReadReplayFile(const std::filesystem::path& path);

// A word of a record: any bytes, with spaces, '%' and anything outside printable ASCII
// written as %XX. Unescape throws ReplayError on a broken escape.
std::string EscapeWord(std::string_view raw);
std::string UnescapeWord(std::string_view word);
// A float written so it reads back to the same bits.
std::string ExactFloat(float value);
float ParseExactFloat(std::string_view word);

// FNV-1a, 64 bits, as 16 hex digits: the same on every machine and build.
class Fnv64 {
 public:
  void Add(std::string_view bytes);
  std::string Hex() const;

 private:
  std::uint64_t state_ = 0xcbf29ce484222325ull;
};

// A hash of the content folder's data files: their paths and bytes, in path order.
std::string ContentHash(const std::filesystem::path& contentDir);

}  // namespace app
