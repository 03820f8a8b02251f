#pragma once
// The player's records beyond the game's own profile: each story mission's best stars and
// bests (time, accuracy, longest kill) and survival's best run. Keys of our own, none of the
// game's: a record only ever improves, and every writer here is meant to run inside the
// store group that writes the mission's outcome, so no kill can keep one without the other.

#include <cstdint>
#include <string>
#include <string_view>

namespace records {

inline constexpr int kMostStars = 3;

// What one finished story mission earned, as written beside its outcome.
struct MissionRun {
  int stars = 0;        // 1 for completing it, one more per bonus goal met
  int seconds = 0;      // whole seconds of play from the start to the win
  int accuracy = -1;    // hits per round fired, in percent; -1 when nothing was fired
  int longestKill = 0;  // whole metres of the longest kill by a round; 0 without one
};

// A mission's best so far: all zero (accuracy -1, seconds 0) before its first win.
struct MissionBest {
  int stars = 0;
  int seconds = 0;    // 0: never won
  int accuracy = -1;  // -1: never fired in a win
  int longestKill = 0;
};

// Story 1 or 2, mission from 1.
MissionBest BestOf(int story, int mission);
// Raises each best the run beats (fewer seconds, more stars, accuracy, metres) and leaves
// the others alone: replaying can only raise them.
void Record(int story, int mission, const MissionRun& run);

struct SurvivalRun {
  int kills = 0;
  int seconds = 0;    // whole seconds survived
  int accuracy = -1;  // as for a mission
};

// The best survival run so far; kills -1 before the first.
SurvivalRun SurvivalBest();
// Keeps the run when it beats the best: more kills, then longer survived, then more accurate.
// Returns whether it did.
bool RecordSurvival(const SurvivalRun& run);

// The keys, for tests and tools that read the profile directly.
std::string StarsKey(int story, int mission);
std::string BestTimeKey(int story, int mission);
std::string BestAccuracyKey(int story, int mission);
std::string LongestKillKey(int story, int mission);
inline constexpr std::string_view kSurvivalKillsKey = "BestSurvivalKills";
inline constexpr std::string_view kSurvivalSecondsKey = "BestSurvivalSeconds";
inline constexpr std::string_view kSurvivalAccuracyKey = "BestSurvivalAccuracy";

// Whose record a key holds: "S1_M3" for a story mission's, "survival" for survival's, empty
// for a key that holds no record.
std::string RecordOfKey(std::string_view key);

// "2:05" from whole seconds.
std::string ClockText(int seconds);

}  // namespace records
