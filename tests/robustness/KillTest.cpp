// The game killed outright (SIGKILL) at random moments, again and again, on one profile file:
// during the first-run initialisation, while the menu starts, during purchases and pay-outs.
// After every kill the profile must open, must be either untouched by the first run or hold
// every first-run key, must keep every write the game had shown as done before the kill, and
// may hold for each key only what it held before or a value that run could have written.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostProcess.h"
#include "KillScenarios.h"

namespace robustness {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Show(const StoredValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  return "\"" + std::get<std::string>(value) + "\"";
}

std::string Show(const std::optional<StoredValue>& value) { return value ? Show(*value) : "absent"; }

std::optional<StoredValue> Lookup(const StoredProfile& profile, const std::string& key) {
  const auto found = profile.find(key);
  if (found == profile.end()) return std::nullopt;
  return found->second;
}

struct Tally {
  int kills = 0;
  int cleanRuns = 0;
  int killedBeforeFirstRun = 0;  // the profile read back without "FirstRun2"
  int killedAfterFirstRun = 0;
  int focusedKills = 0;
  int witnessesChecked = 0;
  std::map<std::string, int> killsByScenario;
};

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("longshot-kill-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    profile_ = dir_ / "profile.db";
    script_ = dir_ / "script.txt";
    RemoveProfile(profile_);
    const char* seed = std::getenv("LONGSHOT_KILL_SEED");
    seed_ = seed ? std::strtoul(seed, nullptr, 10) : std::random_device{}();
    rng_.seed(seed_);
    catalogue_ = ShippedCatalogue();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::vector<std::string> Arguments(std::uint64_t seed) const {
    return {"--headless", script_.string(), "--profile", profile_.string(), "--seed", std::to_string(seed)};
  }

  // One run of `scenario`: clean (to learn its timing) or killed. Returns false on a failure.
  bool Play(const Scenario& scenario, bool killIt) {
    if (scenario.removeFirst) {
      RemoveProfile(profile_);
      model_.clear();
    }
    WriteScript(script_, scenario.script);
    KillPlan plan;
    bool focused = false;
    const ScenarioTiming* timing = nullptr;
    if (auto known = timings_.find(scenario.name); known != timings_.end()) timing = &known->second;
    if (killIt && timing) {
      // Half of the kills fall anywhere in the run, half inside the scenario's focus window
      // (a purchase, a pay-out, the first run), measured from the line that opens it.
      if (scenario.focus && std::bernoulli_distribution(0.5)(rng_) && timing->focusMicros > 0) {
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<long long>(0, timing->focusMicros)(rng_));
        if (scenario.focus->trigger.empty()) {
          plan.afterStart = delay;
        } else {
          plan.trigger = scenario.focus->trigger;
          plan.triggerCount = scenario.focus->triggerCount;
          plan.afterTrigger = delay;
        }
        focused = true;
      } else {
        plan.afterStart =
            std::chrono::microseconds(std::uniform_int_distribution<long long>(0, timing->runMicros)(rng_));
      }
    }
    const std::uint64_t runSeed = rng_();
    const auto started = Clock::now();
    HostRun run = RunHost(Arguments(runSeed), plan);
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
    const std::string where = "scenario " + scenario.name + " (kill seed " + std::to_string(seed_) + ")";

    if (run.hung) {
      ADD_FAILURE() << where << ": the game hung\n" << run.Output();
      return false;
    }
    if (!run.killed) {
      if (run.exitCode != 0) {
        ADD_FAILURE() << where << ": the game ended with " << run.exitCode << " signal " << run.signal << "\n"
                      << run.Output();
        return false;
      }
      ++tally_.cleanRuns;
      if (!timing) timings_[scenario.name] = MeasureTiming(scenario, run, elapsed);
    } else {
      ++tally_.kills;
      ++tally_.killsByScenario[scenario.name];
      if (focused) ++tally_.focusedKills;
    }

    StoredProfile stored;
    try {
      stored = ReadProfile(profile_);
    } catch (const std::exception& error) {
      ADD_FAILURE() << where << ": the profile no longer opens: " << error.what() << "\n" << run.Output();
      return false;
    }
    const bool ok = CheckProfile(scenario, run, stored, where);
    model_ = std::move(stored);
    return ok;
  }

  ScenarioTiming MeasureTiming(const Scenario& scenario, const HostRun& run, long long elapsedMicros) const {
    ScenarioTiming timing;
    timing.runMicros = elapsedMicros;
    if (scenario.focus) {
      int seen = 0;
      std::optional<long long> opened;
      if (scenario.focus->trigger.empty()) opened = 0;
      for (std::size_t i = 0; i < run.lines.size(); ++i) {
        if (!opened && run.lines[i].rfind(scenario.focus->trigger, 0) == 0 && ++seen == scenario.focus->triggerCount)
          opened = run.micros[i];
        else if (opened && run.lines[i].rfind(scenario.focus->closing, 0) == 0) {
          timing.focusMicros = run.micros[i] - *opened;
          break;
        }
      }
      if (opened && timing.focusMicros == 0) timing.focusMicros = elapsedMicros - *opened;
    }
    return timing;
  }

  bool CheckProfile(const Scenario& scenario, const HostRun& run, const StoredProfile& stored,
                    const std::string& where) {
    bool ok = true;
    auto fail = [&](const std::string& what) {
      ADD_FAILURE() << where << (run.killed ? " killed" : " clean") << ": " << what << "\nprofile:" << Dump(stored)
                    << "\nbefore:" << Dump(model_) << "\noutput:\n"
                    << run.Output();
      ok = false;
    };

    const bool initialised = stored.count("FirstRun2") > 0;
    (initialised ? tally_.killedAfterFirstRun : tally_.killedBeforeFirstRun) += run.killed ? 1 : 0;
    const StoredProfile firstRun = InitialisedProfile(kStartingCash, "");
    if (initialised) {
      for (const auto& [key, value] : firstRun)
        if (!stored.count(key)) fail("half-initialised: \"" + key + "\" is missing");
      if (scenario.fresh) {
        // Nothing but the first run and this run's own writes can have touched a fresh profile.
        for (const auto& [key, value] : firstRun) {
          const auto now = Lookup(stored, key);
          if (!now || key == "LastChestOpen" || scenario.writes.count(key) || LaunchMayWrite(key)) continue;
          if (*now != value) fail("\"" + key + "\" is " + Show(now) + " after the first run, not " + Show(value));
        }
      }
    } else if (!run.killed) {
      fail("a finished run left the profile uninitialised");
    }

    // Every write the run showed as done.
    const int vouched = static_cast<int>(std::count_if(
        run.lines.begin(), run.lines.end(), [](const std::string& line) { return line.rfind("status:", 0) == 0; }));
    for (int i = 0; i < vouched && i < static_cast<int>(scenario.checkpoints.size()); ++i) {
      for (const auto& [key, allowed] : scenario.checkpoints[i]) {
        ++tally_.witnessesChecked;
        const auto now = Lookup(stored, key);
        if (!now || !allowed.count(*now))
          fail("checkpoint " + std::to_string(i + 1) + " saw \"" + key + "\" written, but it reads " + Show(now));
      }
    }

    // What lands together is found together.
    for (const Together& group : scenario.together) {
      const auto trigger = Lookup(stored, group.key);
      if (!trigger || !group.when.count(*trigger)) continue;
      for (const auto& [key, allowed] : group.then) {
        const auto now = Lookup(stored, key);
        if (!now || !allowed.count(*now))
          fail("\"" + group.key + "\" is " + Show(trigger) + ", but \"" + key + "\" that lands with it reads " +
               Show(now));
      }
    }

    // Each key holds what it held before the run or a value the run could write.
    if (!scenario.fresh) {
      std::set<std::string> keys;
      for (const auto& entry : stored) keys.insert(entry.first);
      for (const auto& entry : model_) keys.insert(entry.first);
      for (const auto& key : keys) {
        const auto before = Lookup(model_, key);
        const auto now = Lookup(stored, key);
        if (now == before || LaunchMayWrite(key)) continue;
        if (!now) {
          fail("\"" + key + "\" was lost (it held " + Show(before) + ")");
          continue;
        }
        const auto writes = scenario.writes.find(key);
        if (writes == scenario.writes.end() || !writes->second.count(*now))
          fail("\"" + key + "\" went from " + Show(before) + " to " + Show(now) + ", which this run never writes");
      }
    }
    return ok;
  }

  static std::string Dump(const StoredProfile& profile) {
    std::ostringstream out;
    for (const auto& [key, value] : profile) out << ' ' << key << '=' << Show(value);
    return out.str();
  }

  fs::path dir_, profile_, script_;
  unsigned long seed_ = 0;
  std::mt19937_64 rng_;
  StoredProfile model_;
  Catalogue catalogue_;
  std::map<std::string, ScenarioTiming> timings_;
  Tally tally_;
};

TEST_F(KillTest, EveryKillLeavesAProfileThatOpensWholeAndKeepsWhatWasDone) {
  const int wantedKills =
      std::getenv("LONGSHOT_KILLS") ? std::atoi(std::getenv("LONGSHOT_KILLS")) : LONGSHOT_KILLS_DEFAULT;
  const auto started = Clock::now();
  int round = 0;
  while (tally_.kills < wantedKills) {
    const Scenario scenario = NextScenario(round++, model_, catalogue_, rng_);
    // The first time a scenario is met it runs to its end, to learn where its writes fall.
    if (!timings_.count(scenario.name)) {
      ASSERT_TRUE(Play(scenario, false)) << "the clean run of " << scenario.name << " failed";
      continue;
    }
    ASSERT_TRUE(Play(scenario, true));
    // Now and then a run is let finish, so the profile moves on (purchases, missions won).
    if (round % 5 == 0) {
      const Scenario onward = NextScenario(round++, model_, catalogue_, rng_);
      ASSERT_TRUE(Play(onward, false)) << "a clean run of " << onward.name << " failed";
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::ostringstream summary;
  summary << tally_.kills << " kills (" << tally_.focusedKills << " inside a purchase, pay-out or first run; "
          << tally_.killedBeforeFirstRun << " before the first run was stored, " << tally_.killedAfterFirstRun
          << " after), " << tally_.cleanRuns << " finished runs, " << tally_.witnessesChecked
          << " witnessed writes checked, " << seconds << " s; by scenario:";
  for (const auto& [name, count] : tally_.killsByScenario) summary << ' ' << name << '=' << count;
  RecordProperty("summary", summary.str());
  std::cout << summary.str() << '\n';
  EXPECT_GT(tally_.killedBeforeFirstRun, 0) << "no kill landed before the first run was stored";
  EXPECT_GT(tally_.killedAfterFirstRun, 0);
}

}  // namespace
}  // namespace robustness
