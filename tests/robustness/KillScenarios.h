#pragma once
// What the kill test makes the game do between kills: short headless scripts built from the
// profile as it stands, each with what its `status` lines vouch for and every value it may
// write. The i-th "status:" line a run prints vouches for the i-th checkpoint: the `expect
// pref` lines before it passed, so those writes had completed.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "profile/ProfileTables.h"

namespace robustness {

inline constexpr std::int32_t kStartingCash = 100;

// Keys every launch rewrites with the moment of the launch (the energy meter's refill time).
inline bool LaunchMayWrite(const std::string& key) { return key == "LastChestOpen"; }

struct Catalogue {
  std::vector<std::int32_t> cashOne, cashTwo, gunPrice, characterPrices;
};

inline Catalogue ShippedCatalogue() {
  const std::filesystem::path file = std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data" / "catalogue.json";
  std::ifstream in(file);
  const auto json = nlohmann::json::parse(in);
  Catalogue catalogue;
  catalogue.cashOne = json.at("levelCash_StoryOne").get<std::vector<std::int32_t>>();
  catalogue.cashTwo = json.at("levelCash_StoryTwo").get<std::vector<std::int32_t>>();
  catalogue.gunPrice = json.at("gunPrice").get<std::vector<std::int32_t>>();
  catalogue.characterPrices = json.at("characterPrices").get<std::vector<std::int32_t>>();
  return catalogue;
}

// Where half of a scenario's kills fall: from its `triggerCount`-th line starting with
// `trigger` (from the start of the run when `trigger` is empty) to its next line starting
// with `closing`.
struct Focus {
  std::string trigger;
  int triggerCount = 1;
  std::string closing;
};

using Allowed = std::map<std::string, std::set<StoredValue>>;

struct Scenario {
  std::string name;
  bool fresh = false;        // a first launch: the first run erases and fills the profile
  bool removeFirst = false;  // ... on a profile file removed before the start
  std::string script;
  std::vector<Allowed> checkpoints;
  Allowed writes;  // every value a key may be given during the run
  std::optional<Focus> focus;
};

struct ScenarioTiming {
  long long runMicros = 0;
  long long focusMicros = 0;
};

class ScriptBuilder {
 public:
  ScriptBuilder& Line(const std::string& line) {
    text_ << line << '\n';
    return *this;
  }
  // `expect pref` for each key, then a `status` line that vouches for them.
  ScriptBuilder& Checkpoint(Scenario& scenario, const std::map<std::string, StoredValue>& expected,
                            const Allowed& afterwards = {}) {
    Allowed allowed = afterwards;
    for (const auto& [key, value] : expected) {
      if (const auto* number = std::get_if<std::int32_t>(&value))
        text_ << "expect pref " << key << ' ' << *number << '\n';
      else
        text_ << "expect pref " << key << " \"" << std::get<std::string>(value) << "\"\n";
      allowed[key].insert(value);
    }
    text_ << "status\n";
    scenario.checkpoints.push_back(std::move(allowed));
    return *this;
  }
  std::string Text() const { return text_.str(); }

 private:
  std::ostringstream text_;
};

inline std::int32_t IntOf(const StoredProfile& profile, const std::string& key) {
  const auto found = profile.find(key);
  if (found == profile.end()) return 0;
  if (const auto* number = std::get_if<std::int32_t>(&found->second)) return *number;
  return 0;
}

// The writes of every launch that reaches the menu (which stores "no story chosen").
inline void LaunchWrites(Scenario& scenario) {
  scenario.writes["Next"].insert(0);
  scenario.writes["Energy"].insert(10);
  scenario.writes["Map"].insert(0);
}

// A first launch, the first run, the consent question, the menu: on a removed profile, or on
// one that an earlier kill left uninitialised.
inline Scenario FirstLaunch(bool removeFirst, bool relevantAds) {
  Scenario s;
  s.name = std::string(removeFirst ? "install" : "first-run-again") + (relevantAds ? "" : "-less-relevant");
  s.fresh = true;
  s.removeFirst = removeFirst;
  LaunchWrites(s);
  const std::int32_t answer = relevantAds ? 0 : 1;
  s.writes["GDPRValue"].insert(answer);
  s.writes["IsGDPRSet"].insert(3);
  ScriptBuilder b;
  b.Checkpoint(s, {{"FirstRun2", 3}, {"Cash", kStartingCash}, {"UnlockGun1", 3}});
  b.Line("await \"Relevant ads\" \"Less relevant ads\" 10");
  b.Line(relevantAds ? "click \"Relevant ads\"" : "click \"Less relevant ads\"");
  b.Checkpoint(s, {{"IsGDPRSet", 3}, {"GDPRValue", answer}});
  b.Line("await \"Characters\" 10");
  b.Checkpoint(s, {{"Next", 0}});
  s.script = b.Text();
  // The first run happens before the first line is printed.
  s.focus = Focus{"", 1, "status:"};
  return s;
}

// An ordinary launch into the menu on the profile as it stands.
inline Scenario Relaunch(const StoredProfile& profile) {
  Scenario s;
  s.name = "relaunch";
  LaunchWrites(s);
  ScriptBuilder b;
  if (IntOf(profile, "IsGDPRSet") != 3) {
    s.writes["GDPRValue"].insert(0);
    s.writes["IsGDPRSet"].insert(3);
    b.Line("await \"Relevant ads\" 10").Line("click \"Relevant ads\"");
  }
  b.Line("await \"Characters\" 10");
  b.Checkpoint(s, {{"Next", 0}, {"FirstRun2", 3}});
  s.script = b.Text();
  return s;
}

inline Scenario NextScenario(int round, const StoredProfile& profile, const Catalogue&, std::mt19937_64& rng) {
  if (round == 0) return FirstLaunch(true, true);
  if (profile.count("FirstRun2") == 0) return FirstLaunch(false, true);
  const int pick = std::uniform_int_distribution<int>(0, 9)(rng);
  if (pick <= 1) return FirstLaunch(true, pick == 0);
  return Relaunch(profile);
}

}  // namespace robustness
