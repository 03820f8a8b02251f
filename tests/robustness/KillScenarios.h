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
inline constexpr int kSurvivalMission = 11;  // survival is mission 11 of story one

// Keys every launch rewrites with the moment of the launch (the energy meter's refill time).
inline bool LaunchMayWrite(const std::string& key) { return key == "LastChestOpen"; }

struct Catalogue {
  std::vector<std::int32_t> cashOne, cashTwo, gunPrice, characterPrices;
  int survivalWave = 0;  // survival's population, from the level data
  // The stars each story one mission gives a win by `kill all` at once: one, and one for each
  // goal of never being spotted or of a time (no round is fired, so no other goal is met).
  std::vector<int> killAllStars;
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
  std::ifstream levels(std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data" / "levels" / "story_one.json");
  const auto story = nlohmann::json::parse(levels);
  catalogue.survivalWave = story.at("missions").at(10).at("survival").at("maxEnemies").get<int>();
  for (const auto& mission : story.at("missions")) {
    int stars = 1;
    if (mission.contains("goals"))
      for (const auto& goal : mission.at("goals")) {
        const std::string kind = goal.at("kind").get<std::string>();
        stars += kind == "unseen" || kind == "time" ? 1 : 0;
      }
    catalogue.killAllStars.push_back(stars);
  }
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

// Writes that land together or not at all: once `key` holds one of `when`, each key of `then`
// holds one of its values.
struct Together {
  std::string key;
  std::set<StoredValue> when;
  Allowed then;
};

struct Scenario {
  std::string name;
  bool fresh = false;        // a first launch: the first run erases and fills the profile
  bool removeFirst = false;  // ... on a profile file removed before the start
  std::string script;
  std::vector<Allowed> checkpoints;
  Allowed writes;  // every value a key may be given during the run
  std::vector<Together> together;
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

// Answers the consent question when the profile has no answer yet, then waits for the menu.
inline void ReachMenu(ScriptBuilder& b, Scenario& s, const StoredProfile& profile) {
  LaunchWrites(s);
  if (IntOf(profile, "IsGDPRSet") != 3) {
    s.writes["GDPRValue"].insert(0);
    s.writes["IsGDPRSet"].insert(3);
    b.Line("await \"Relevant ads\" 10").Line("click \"Relevant ads\"");
  }
  b.Line("await \"Characters\" 10");
}

// An ordinary launch into the menu on the profile as it stands.
inline Scenario Relaunch(const StoredProfile& profile) {
  Scenario s;
  s.name = "relaunch";
  ScriptBuilder b;
  ReachMenu(b, s, profile);
  b.Checkpoint(s, {{"Next", 0}, {"FirstRun2", 3}});
  s.script = b.Text();
  return s;
}

// The menu tutorial: the character showcase, then the weapon showcase.
inline Scenario Tutorial(const StoredProfile& profile) {
  Scenario s;
  s.name = "tutorial";
  ScriptBuilder b;
  ReachMenu(b, s, profile);
  s.writes["SwipeTut"].insert(3);
  b.Line("click Characters").Line("await Back 15").Line("click Back");
  b.Line("await Weapons 5").Line("click Weapons").Line("await Back 15").Line("click Back");
  b.Checkpoint(s, {{"SwipeTut", 3}});
  s.script = b.Text();
  return s;
}

// Free coins from the main menu: a rewarded video pays 50.
inline Scenario FreeCoins(const StoredProfile& profile) {
  Scenario s;
  s.name = "free-coins";
  ScriptBuilder b;
  ReachMenu(b, s, profile);
  const std::int32_t cash = IntOf(profile, "Cash");
  s.writes["Cash"].insert(cash + 50);
  b.Line("await \"Free coins\" 5");
  b.Checkpoint(s, {});
  b.Line("click \"Free coins\"").Line("ad watch").Line("await OK 3");
  b.Checkpoint(s, {{"Cash", cash + 50}});
  b.Line("click OK");
  s.script = b.Text();
  s.focus = Focus{"status:", 2, "status:"};
  return s;
}

// Buys the cheapest weapon or character not owned yet, when the cash allows, and selects it.
inline std::optional<Scenario> Purchase(const StoredProfile& profile, const Catalogue& catalogue, bool weapon) {
  const std::vector<std::int32_t>& prices = weapon ? catalogue.gunPrice : catalogue.characterPrices;
  const std::string ownKey = weapon ? "UnlockGun" : "UnlockCharacter";
  const std::string selectKey = weapon ? "CurrentlySelectedGun" : "CurrentlySelectedPlayer";
  const std::int32_t cash = IntOf(profile, "Cash");
  const int selected = IntOf(profile, selectKey);
  int item = -1;
  for (int i = selected + 1; i < static_cast<int>(prices.size()); ++i) {
    if (IntOf(profile, ownKey + std::to_string(i)) == 3) continue;
    if (item < 0 || prices[static_cast<std::size_t>(i)] < prices[static_cast<std::size_t>(item)]) item = i;
  }
  if (item < 0 || prices[static_cast<std::size_t>(item)] > cash) return std::nullopt;
  const std::int32_t price = prices[static_cast<std::size_t>(item)];
  Scenario s;
  s.name = weapon ? "buy-weapon" : "buy-character";
  ScriptBuilder b;
  ReachMenu(b, s, profile);
  s.writes[ownKey + std::to_string(item)].insert(3);
  s.writes["Cash"].insert(cash - price);
  s.writes[selectKey].insert(item);
  b.Line(weapon ? "click Weapons" : "click Characters").Line("await Next 5");
  // The panel opens on the selected item.
  for (int i = selected; i < item; ++i) b.Line("click Next");
  b.Line("await Buy 5");
  b.Checkpoint(s, {});
  b.Line("click Buy");
  b.Checkpoint(s, {{ownKey + std::to_string(item), 3}, {"Cash", cash - price}});
  b.Line("click Select");
  b.Checkpoint(s, {{selectKey, item}});
  s.script = b.Text();
  s.focus = Focus{"status:", 1, "status:"};
  return s;
}

// A mission of story one won (all enemies killed), its pay doubled by a rewarded video.
inline Scenario Mission(const StoredProfile& profile, const Catalogue& catalogue, std::mt19937_64& rng) {
  const int unlocked = std::max(1, IntOf(profile, "LevelsOfStory_One"));
  // Missions 1 to 3 are won by killing every enemy.
  const int mission = std::uniform_int_distribution<int>(1, std::min(unlocked, 3))(rng);
  const std::int32_t cash = IntOf(profile, "Cash");
  const std::int32_t pay = catalogue.cashOne[static_cast<std::size_t>(mission - 1)];
  Scenario s;
  s.name = "mission";
  ScriptBuilder b;
  ReachMenu(b, s, profile);
  s.writes["Map"].insert(1);
  s.writes["GameMode"].insert(0);  // story play
  s.writes["CurrentLevelOfStoryOne"].insert(mission);
  s.writes["Cash"].insert(cash + pay);
  s.writes["Cash"].insert(cash + 2 * pay);
  Allowed afterPay{{"Cash", {cash + pay, cash + 2 * pay}}};
  std::map<std::string, StoredValue> paid{{"Cash", cash + pay}};
  if (mission == unlocked) {
    s.writes["LevelsOfStory_One"].insert(unlocked + 1);
    paid["LevelsOfStory_One"] = unlocked + 1;
  }
  // The mission's best stars and time land in the pay's own group.
  const std::string starsKey = "BestStars_S1_M" + std::to_string(mission);
  const std::string timeKey = "BestSeconds_S1_M" + std::to_string(mission);
  const std::int32_t stars =
      std::max(IntOf(profile, starsKey), catalogue.killAllStars[static_cast<std::size_t>(mission - 1)]);
  s.writes[starsKey].insert(stars);
  s.writes[timeKey].insert(1);  // won at once: a win counts one second at the least
  paid[starsKey] = stars;
  paid[timeKey] = 1;
  s.together.push_back({"Cash", {cash + pay, cash + 2 * pay}, {{starsKey, {stars}}, {timeKey, {1}}}});
  b.Line("await Play 5").Line("click Play").Line("click Story");
  // A mission with a cut-scene offers Skip, which starts it at once.
  b.Line("click \"Mission " + std::to_string(mission) + "\"")
      .Line("click Start")
      .Line("await Play Skip 10")
      .Line("click Skip Play");
  b.Line("kill all");
  b.Checkpoint(s, {{"CurrentLevelOfStoryOne", mission}});
  b.Line("wait 6");
  b.Checkpoint(s, paid, afterPay);
  b.Line("click \"Double reward\"").Line("ad watch").Line("await OK 2");
  b.Checkpoint(s, {{"Cash", cash + 2 * pay}});
  b.Line("click OK");
  s.script = b.Text();
  s.focus = Focus{"status:", 1, "status:"};
  return s;
}

// Survival: the first wave killed (each kill pays its bounty at once), then the player dies.
inline Scenario Survival(const StoredProfile& profile, int firstWave) {
  const std::int32_t cash = IntOf(profile, "Cash");
  Scenario s;
  s.name = "survival";
  ScriptBuilder b;
  ReachMenu(b, s, profile);
  s.writes["Map"].insert(1);
  s.writes["GameMode"].insert(1);
  s.writes["CurrentLevelOfStoryOne"].insert(kSurvivalMission);
  for (int kill = 1; kill <= firstWave; ++kill) s.writes["Cash"].insert(cash + 10 * kill);
  b.Line("await Play 5").Line("click Play").Line("click Survival").Line("await Play 10").Line("click Play");
  b.Line("frames 2");
  b.Checkpoint(s, {{"GameMode", 1}});
  b.Line("kill all");
  b.Checkpoint(s, {{"Cash", cash + 10 * firstWave}});
  b.Line("die").Line("wait 3.5");
  // A death keeps the run as survival's best, in a group of its own, when it beats the best:
  // the wave's kills within the first seconds, no round fired.
  {
    const std::set<StoredValue> soon{0, 1, 2, 3};
    s.writes["BestSurvivalKills"].insert(firstWave);
    s.writes["BestSurvivalSeconds"] = soon;
    s.writes["BestSurvivalAccuracy"].insert(-1);
    s.together.push_back(
        {"BestSurvivalKills", {firstWave}, {{"BestSurvivalSeconds", soon}, {"BestSurvivalAccuracy", {-1}}}});
  }
  s.script = b.Text();
  s.focus = Focus{"status:", 1, "status:"};
  return s;
}

inline Scenario NextScenario(int round, const StoredProfile& profile, const Catalogue& catalogue,
                             std::mt19937_64& rng) {
  if (round == 0) return FirstLaunch(true, true);
  if (profile.count("FirstRun2") == 0) return FirstLaunch(false, true);
  if (IntOf(profile, "IsGDPRSet") != 3) return Relaunch(profile);
  if (IntOf(profile, "SwipeTut") != 3) return Tutorial(profile);
  const int pick = std::uniform_int_distribution<int>(0, 99)(rng);
  if (pick < 8) return FirstLaunch(true, pick % 2 == 0);
  if (pick < 15) return Relaunch(profile);
  if (pick < 42) return Mission(profile, catalogue, rng);
  if (pick < 50) return Survival(profile, catalogue.survivalWave);
  if (pick < 75) {
    if (auto bought = Purchase(profile, catalogue, pick % 2 == 0)) return *bought;
  }
  return FreeCoins(profile);
}

}  // namespace robustness
