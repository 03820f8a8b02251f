/*
 * Keeps the player's best results as separate integers in the engine's key-value store, one key
 * per figure. Story missions and survival follow different rules: a mission's four bests improve
 * independently and may come from different runs, while survival's three figures are replaced
 * together by one better run. Both recorders first read the current best, with missing values
 * turned into sentinels, and compare the new run against those.
 */
#include "profile/MissionRecords.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"

namespace records {
namespace {

engine::KeyValueStore& Store() { return engine::Engine::Current().store(); }

std::optional<std::int32_t> Read(std::string_view key) { return Store().GetInt(key); }

std::string MissionKey(const char* what, int story, int mission) {
  return std::string(what) + "_S" + std::to_string(story) + "_M" + std::to_string(mission);
}

// Writes only a change, so a run that beats nothing writes nothing.
void Raise(std::string_view key, std::int32_t value, bool better) {
  if (better) Store().SetInt(key, value);
}

}  // namespace

// The trailing underscore in each prefix matches the one MissionKey puts before "S", so
// "BestStars_S1_M3" gives "S1_M3", the same result as that mission's other three keys.
std::string RecordOfKey(std::string_view key) {
  if (key == kSurvivalKillsKey || key == kSurvivalSecondsKey || key == kSurvivalAccuracyKey) return "survival";
  for (std::string_view what : {"BestStars_", "BestSeconds_", "BestAccuracy_", "LongestKill_"})
    if (key.substr(0, what.size()) == what) return std::string(key.substr(what.size()));
  return {};
}

std::string StarsKey(int story, int mission) { return MissionKey("BestStars", story, mission); }
std::string BestTimeKey(int story, int mission) { return MissionKey("BestSeconds", story, mission); }
std::string BestAccuracyKey(int story, int mission) { return MissionKey("BestAccuracy", story, mission); }
std::string LongestKillKey(int story, int mission) { return MissionKey("LongestKill", story, mission); }

MissionBest BestOf(int story, int mission) {
  MissionBest best;
  // A value out of its range (a hand-edited profile) reads as no record.
  const auto in = [](std::optional<std::int32_t> v, int least, int most, int absent) {
    // An absent value and one out of range both become the field's sentinel, so a stored accuracy
    // of 140 reads as -1 and the next valid accuracy replaces it.
    return v && *v >= least && *v <= most ? *v : absent;
  };
  best.stars = in(Read(StarsKey(story, mission)), 0, kMostStars, 0);
  best.seconds = in(Read(BestTimeKey(story, mission)), 1, 1 << 30, 0);
  best.accuracy = in(Read(BestAccuracyKey(story, mission)), 0, 100, -1);
  best.longestKill = in(Read(LongestKillKey(story, mission)), 1, 1 << 30, 0);
  return best;
}

void Record(int story, int mission, const MissionRun& run) {
  // All four bests are read before the first write, so each comparison is against the state before
  // this run.
  const MissionBest best = BestOf(story, mission);
  const int stars = std::clamp(run.stars, 0, kMostStars);
  const int seconds = std::max(1, run.seconds);  // a win takes some time; 0 is "never won"
  Raise(StarsKey(story, mission), stars, stars > best.stars);
  // Fewer seconds win, so the sentinel 0 needs its own test: no run of at least 1 second could be
  // below it. With 0 stored, 95 is written; a later 120 changes nothing.
  Raise(BestTimeKey(story, mission), seconds, best.seconds == 0 || seconds < best.seconds);
  Raise(BestAccuracyKey(story, mission), run.accuracy, run.accuracy >= 0 && run.accuracy > best.accuracy);
  Raise(LongestKillKey(story, mission), run.longestKill, run.longestKill > best.longestKill);
}

SurvivalRun SurvivalBest() {
  SurvivalRun best;
  best.kills = Read(kSurvivalKillsKey).value_or(-1);
  best.seconds = Read(kSurvivalSecondsKey).value_or(0);
  best.accuracy = Read(kSurvivalAccuracyKey).value_or(-1);
  // The kill count decides whether a record exists; without it, leftover seconds or accuracy are
  // ignored.
  if (best.kills < 0) return SurvivalRun{-1, 0, -1};
  return best;
}

bool RecordSurvival(const SurvivalRun& run) {
  const SurvivalRun best = SurvivalBest();
  // Tuples compare left to right, so with a best of 12 kills in 300 seconds, 12 kills in 310 wins
  // whatever its accuracy. An exact tie is not a new record.
  const auto rank = [](const SurvivalRun& r) { return std::tuple(r.kills, r.seconds, r.accuracy); };
  if (best.kills >= 0 && rank(run) <= rank(best)) return false;
  // The three belong to one run: all of them are written, in the caller's group.
  Store().SetInt(kSurvivalKillsKey, std::max(0, run.kills));
  Store().SetInt(kSurvivalSecondsKey, std::max(0, run.seconds));
  Store().SetInt(kSurvivalAccuracyKey, run.accuracy);
  return true;
}

// Minutes are not folded into hours: 3600 gives "60:00". Negative input reads as "0:00".
std::string ClockText(int seconds) {
  seconds = std::max(0, seconds);
  const int rest = seconds % 60;
  return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace records
