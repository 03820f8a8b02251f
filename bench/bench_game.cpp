// The whole game, headless, as the host runs it: a mission from the menu to its result
// screen, one frame of survival against a thousand enemies (the budget is 16.7 ms, sixty
// frames a second), and the peak memory of a headless play-through of the real program.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "script/HeadlessRunner.h"
#include "script/ScriptParser.h"
#include "Session.h"
#include "WidgetQuery.h"
#include "mission/EnemyManager.h"
#include "mission/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryStore.h"
#include "platform/fps/Player.h"
#include "platform/fps/RoundsInFlight.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"
#include "support/ReturningPlayer.h"

namespace {

// The consent answered and the menu tutorial done, as a returning player's menu.
const std::string kToTheMenu = std::string(testing_support::kConsentAndTutorial) + "await Play 5\n";

class Game {
 public:
  // `replaysIn`: record every mission into that folder's replays/, as a player's game does.
  explicit Game(const std::filesystem::path& replaysIn = {}) {
    app::HostOptions options;
    options.headless = true;
    options.contentDir = LONGSHOT_CONTENT_DIR;
    if (!replaysIn.empty()) options.profile = (replaysIn / "profile.db").string();
    session_ = std::make_unique<app::Session>(options, std::make_unique<engine::MemoryStore>());
    runner_ =
        std::make_unique<app::HeadlessRunner>(session_->engine(), &session_->ads(), &session_->mission(), sink_, sink_);
    session_->Start();
  }

  // Runs a script; returns what stopped it, empty when it ran to its end.
  std::string Play(std::string_view script) {
    const app::ParsedScript parsed = app::ParseScript(script);
    if (!parsed.error.empty()) return parsed.error;
    for (const app::ScriptCommand& command : parsed.commands) {
      const std::string error = runner_->Execute(command);
      if (!error.empty()) return "line " + std::to_string(command.line) + ": " + error;
    }
    sink_.str({});
    return {};
  }

  // Closes an interstitial when leaving a mission showed one.
  void CloseAd() {
    for (const auto& ad : session_->ads().OnScreen())
      if (ad.fullScreen) session_->ads().Answer(app::AdAnswer::Close);
  }

  bool Shows(const std::string& label) {
    return app::FindButton(session_->engine(), &session_->ads(), {label}, true) != nullptr;
  }

  // Keeps a mission's clock from running out: survival's ends three minutes in, and a run of
  // cheap frames passes that, every frame after it a result screen's.
  static void HoldTheClock() {
    if (auto* mission = GameStateManager::instance.get(); mission && mission->minutes < 1.0f) mission->minutes = 1.0f;
  }
  // Still fighting at full speed: the clock running, the game neither paused nor ended.
  bool InPlay() {
    auto* mission = GameStateManager::instance.get();
    return mission && mission->timeCheck && engine().time().timeScale == 1.0f;
  }

  engine::Engine& engine() { return session_->engine(); }
  app::ReplayRecorder* recorder() { return session_->recorder(); }
  app::HeadlessRunner& runner() { return *runner_; }

 private:
  std::unique_ptr<app::Session> session_;
  std::unique_ptr<app::HeadlessRunner> runner_;
  std::ostringstream sink_;
};

// From the main menu's Play to the completed screen of mission 1: mission selection, the
// scene load, the objective screen, the kills and the five seconds before the result.
// Argument 1 records the mission as a player's game does (0: recording off); the replay's
// write when the mission is left is off the clock here and timed by BM_ReplayWrite.
void BM_MissionFromMenuToResult(benchmark::State& state) {
  const bool recording = state.range(0) == 1;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("longshot-bench-replays-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  Game game(recording ? folder : std::filesystem::path());
  state.SetLabel(recording ? "recording" : "not recording");
  if (auto error = game.Play(kToTheMenu); !error.empty()) return state.SkipWithError(error.c_str());
  long long frames = 0;
  for (auto _ : state) {
    const long long before = game.runner().framesRun();
    const std::string error = game.Play(R"(click Play
click Story
click "Mission 1"
click Start
await Play 10
click Play
kill all
await "Double reward" No 10
)");
    frames += game.runner().framesRun() - before;
    state.PauseTiming();
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    // Back to the menu for the next one, off the clock (past the rating prompt if it came).
    std::string back = game.Shows("No") ? game.Play("click No\n") : std::string();
    if (back.empty()) back = game.Play("click Menu\n");
    game.CloseAd();
    if (back.empty()) back = game.Play("await Play 10\n");
    state.ResumeTiming();
    if (!back.empty()) {
      state.SkipWithError(back.c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());  // items per second: missions per second
  state.counters["frames_per_mission"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MissionFromMenuToResult)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A mission's replay written as the game writes one when a mission is left: the text, a
// temporary file synced and renamed, the folder synced, then the pruning of the oldest.
void BM_ReplayWrite(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("longshot-bench-replay-write-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  app::Replay replay;
  {
    Game game(folder);
    std::string error =
        game.Play(kToTheMenu +
                  "click Play\nclick Story\nclick \"Mission 1\"\nclick Start\nawait Play 10\nclick Play\n"
                  "aim at nearest enemy head\nshoot\nwait 1\naim at nearest enemy head\nshoot\nwait 6\n");
    // Past the rating prompt if it came, then out to the menu: the replay is written then.
    if (error.empty() && game.Shows("No")) error = game.Play("click No\n");
    if (error.empty()) error = game.Play("click Menu\n");
    game.CloseAd();
    if (error.empty()) error = game.Play("await Play 10\n");
    if (!error.empty()) return state.SkipWithError(error.c_str());
    if (!game.recorder() || !game.recorder()->lastWritten()) return state.SkipWithError("no replay was written");
    replay = app::ReadReplayFile(*game.recorder()->lastWritten());
  }
  const app::ReplayFolder replays(folder / "written");
  for (auto _ : state) replays.Write(replay, replay.scene);
  state.counters["bytes"] = static_cast<double>(app::WriteReplay(replay).size());
  state.counters["inputs"] = static_cast<double>(replay.inputs.size());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReplayWrite)->Unit(benchmark::kMillisecond);

// One frame of survival with a thousand live enemies hunting the player, once stacked on the
// level's spawn points as the game puts them, once spread over the level. The player is kept
// alive (a dead player's result screen runs at a time scale of 1e-7 and would flatter the
// figure); the counter budget_used is the frame's share of 16.7 ms.
void BM_SurvivalFrameWith1000Enemies(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  Game game;
  if (auto error = game.Play(kToTheMenu + "click Play\nclick Survival\nawait Play 10\nclick Play\nframes 2\n");
      !error.empty())
    return state.SkipWithError(error.c_str());
  EnemyManager* manager = EnemyManager::instance.get();
  if (!manager) return state.SkipWithError("no enemy manager in survival");
  manager->maxEnemies = enemies;
  manager->InstantiateEnemies(enemies - static_cast<int>(manager->activeEnemies.size()));
  if (state.range(1) == 1) {
    // Spread around the player in rows of 32, two metres apart, instead of stacked on
    // the level's four spawn points as the game places them.
    int i = 0;
    for (auto& enemy : manager->activeEnemies) {
      if (!enemy) continue;
      const float x = static_cast<float>(i % 32) * 2.0f - 31.0f;
      const int row = i / 32;
      const float z = static_cast<float>(row) * 2.0f - 31.0f;
      enemy->transform().SetPosition({x, 0.0f, z == 0.0f && x == 0.0f ? 40.0f : z});
      ++i;
    }
  }
  if (auto error = game.Play("frames 2\n"); !error.empty()) return state.SkipWithError(error.c_str());
  fps::Player* player = game.engine().FindFirstActive<fps::Player>();
  if (!player || !player->vitals) return state.SkipWithError("no player in survival");
  engine::Ref<fps::Vitals> vitals = player->vitals;
  // A thousand guards firing at once could take more than a full health in one frame.
  vitals->maxHitPoints = 1e9f;
  auto keepAlive = [&] {
    if (vitals) vitals->hitPoints = vitals->maxHitPoints;
    Game::HoldTheClock();
  };
  const int live = static_cast<int>(manager->activeEnemies.size());
  for (auto _ : state) {
    state.PauseTiming();
    keepAlive();
    state.ResumeTiming();
    game.engine().Frame(app::kFrameSeconds);
  }
  if (!game.InPlay()) return state.SkipWithError("the mission left play during the run");
  state.counters["enemies"] = live;
  state.counters["alive_at_end"] = vitals && !vitals->dead ? 1 : 0;
  // (seconds per frame) / (1/60 s): 1 is the whole budget of a 60 Hz frame.
  state.counters["budget_used"] =
      benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Second argument: 0 as spawned (on the four survival spawn points), 1 spread out.
// The runs of 100 and 3,000 show how the frame grows with the crowd.
BENCHMARK(BM_SurvivalFrameWith1000Enemies)
    ->ArgNames({"enemies", "spread"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One frame of survival with N of the player's rounds in the air at once, fanned out over the
// whole arena and kept topped up: each flies its step under drag, gravity and the wind and is
// tested along the segment it swept. The enemies are the level's own four.
void BM_RoundsInFlight(benchmark::State& state) {
  const int wanted = static_cast<int>(state.range(0));
  Game game;
  if (auto error = game.Play(kToTheMenu + "click Play\nclick Survival\nawait Play 10\nclick Play\nframes 2\n");
      !error.empty())
    return state.SkipWithError(error.c_str());
  fps::Player* player = game.engine().FindFirstActive<fps::Player>();
  if (!player || !player->vitals || !player->rounds) return state.SkipWithError("no player in survival");
  engine::Ref<fps::Vitals> vitals = player->vitals;
  vitals->maxHitPoints = 1e9f;
  const fps::Weapon* weapon = player->weapons ? player->weapons->CurrentWeapon() : nullptr;
  if (!weapon) return state.SkipWithError("no weapon in hand");
  fps::RoundsInFlight& rounds = *player->rounds;
  rounds.keepPaths = false;  // as in a survival rush: no kill camera to feed
  const glm::vec3 eye = player->transform().position() + glm::vec3(0, 1.6f, 0);
  int launched = 0;
  auto topUp = [&] {
    while (static_cast<int>(rounds.rounds().size()) < wanted) {
      // Round the compass and a little up or down, so they land all over the arena.
      const float bearing = 2.399963f * static_cast<float>(launched);  // the golden angle
      const float rise = 0.004f * static_cast<float>(launched % 7) - 0.01f;
      fps::RoundLaunch launch;
      launch.origin = eye;
      launch.velocity = 850.0f * glm::normalize(glm::vec3(std::sin(bearing), rise, std::cos(bearing)));
      launch.drag = 0.0009f;
      launch.range = 1000.0f;
      launch.damage = 1.0f;
      launch.mask = weapon->shotMask;
      launch.shooter = player->gameObject();
      rounds.Launch(launch);
      ++launched;
    }
  };
  for (auto _ : state) {
    state.PauseTiming();
    if (vitals) vitals->hitPoints = vitals->maxHitPoints;
    Game::HoldTheClock();
    topUp();
    state.ResumeTiming();
    game.engine().Frame(app::kFrameSeconds);
  }
  if (!game.InPlay()) return state.SkipWithError("the mission left play during the run");
  state.counters["rounds"] = wanted;
  state.counters["launched"] = launched;
  state.counters["budget_used"] =
      benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoundsInFlight)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The peak resident memory of the real program playing a whole script headless: a fresh
// install, the tutorial, a mission won, its pay doubled.
void BM_PeakMemoryOfAHeadlessPlayThrough(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("longshot-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string profile = (dir / "profile.db").string();
  const std::string script =
      std::string(LONGSHOT_SOURCE_DIR) + "/tests/app/script/plays/first_mission_won_and_doubled.txt";
  long maxRssKb = 0;
  for (auto _ : state) {
    std::filesystem::remove(profile);
    const pid_t pid = fork();
    if (pid == 0) {
      const int devnull = ::open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      execl(LONGSHOT_HOST, LONGSHOT_HOST, "--headless", script.c_str(), "--profile", profile.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the play-through failed");
      break;
    }
    maxRssKb = std::max(maxRssKb, usage.ru_maxrss);
  }
  std::filesystem::remove_all(dir);
  state.counters["peak_rss_MiB"] = static_cast<double>(maxRssKb) / 1024.0;
}
BENCHMARK(BM_PeakMemoryOfAHeadlessPlayThrough)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
