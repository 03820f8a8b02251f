// One mission frame in the window, on the software renderer where there is no GPU: survival
// with its guards spread in front of the player, every one of them on screen, drawn at
// 1280 x 720 (BM_WindowFrame), and the same frame without drawing (BM_EngineFrame). Mesa's
// llvmpipe takes its thread count from LP_NUM_THREADS; these benches set 2 unless told
// otherwise, and report it. Their CPU column is the whole process's, the renderer's threads
// with it, which a busy machine disturbs less than the wall clock.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "script/HeadlessRunner.h"
#include "script/ScriptParser.h"
#include "Session.h"
#include "mission/EnemyManager.h"
#include "mission/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryStore.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/Player.h"
#include "platform/fps/Vitals.h"
#include "support/ReturningPlayer.h"
#include "window/GameWindow.h"
#include "window/WorldRenderer.h"

namespace {

class WindowMission {
 public:
  explicit WindowMission(int guards, bool scoped = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    app::HostOptions options;
    options.contentDir = LONGSHOT_CONTENT_DIR;
    session_ = std::make_unique<app::Session>(options, std::make_unique<engine::MemoryStore>());
    runner_ =
        std::make_unique<app::HeadlessRunner>(session_->engine(), &session_->ads(), &session_->mission(), sink_, sink_);
    session_->Start();
    error = Play(std::string(testing_support::kConsentAndTutorial) +
                 "await Play 5\nclick Play\nclick Survival\nawait Play 10\nclick Play\nframes 2\n");
    if (!error.empty()) return;
    EnemyManager* manager = EnemyManager::instance.get();
    fps::Player* player = session_->engine().FindFirstActive<fps::Player>();
    if (!manager || !player || !player->vitals) {
      error = "no survival mission";
      return;
    }
    manager->maxEnemies = guards;
    manager->InstantiateEnemies(guards - static_cast<int>(manager->activeEnemies.size()));
    // The new guards join the manager's list on their first frame, at the arena's spawn points.
    if (!(error = Play("frames 1\n")).empty()) return;
    if (static_cast<int>(manager->activeEnemies.size()) != guards) {
      error = "the survival mission holds " + std::to_string(manager->activeEnemies.size()) + " guards, not " +
              std::to_string(guards);
      return;
    }
    // Spread over the view, each on a bearing of his own (so none stands hidden behind
    // another), 15 to 40 m ahead of the player's eye, near and far in turn: all of them on screen.
    const app::ViewCamera view = app::FindViewCamera(session_->engine());
    const glm::vec3 eye = view.found ? view.position : player->transform().position();
    const glm::vec3 forward = player->transform().forward(), right = player->transform().right();
    int i = 0;
    for (auto& enemy : manager->activeEnemies) {
      if (!enemy) continue;
      const float ahead = 15.0f + 5.0f * static_cast<float>(i % 6);
      const float share = guards > 1 ? static_cast<float>(i) / static_cast<float>(guards - 1) : 0.5f;
      const float bearing = glm::radians(-38.0f + 76.0f * share);
      const glm::vec3 towards = forward * std::cos(bearing) + right * std::sin(bearing);
      enemy->transform().SetPosition(glm::vec3(eye.x, 0, eye.z) + towards * ahead);
      ++i;
    }
    vitals_ = player->vitals;
    mission_ = GameStateManager::instance;
    // Through the scope at its strongest: the dark surround covers most of the screen.
    if (scoped && !(error = Play("slide Zoom 1\n")).empty()) return;
    app::WindowSettings settings;
    settings.contentDir = LONGSHOT_CONTENT_DIR;
    window = std::make_unique<app::GameWindow>(session_->engine(), &session_->ads(), &session_->mission(), settings);
    Frame(Drawn::Frame);
  }

  std::string Play(std::string_view script) {
    const app::ParsedScript parsed = app::ParseScript(script);
    if (!parsed.error.empty()) return parsed.error;
    for (const app::ScriptCommand& command : parsed.commands)
      if (std::string failed = runner_->Execute(command); !failed.empty()) return failed;
    return {};
  }

  enum class Drawn { Nothing, Frame, Floor };
  void Frame(Drawn drawn) {
    if (vitals_) vitals_->hitPoints = vitals_->maxHitPoints;  // a dead player's frame is a result screen
    // So is the end of survival's clock, three minutes in: a run of many cheap frames passes it.
    if (mission_ && mission_->minutes < 1.0f) mission_->minutes = 1.0f;
    session_->engine().Frame(app::kFrameSeconds);
    if (drawn == Drawn::Nothing) return;
    if (drawn == Drawn::Floor)
      window->world().DrawFloor();
    else
      window->Draw();
    window->Finish();
    window->Present();
  }

  int onScreen() const { return window ? window->world().lastDraws().characters : 0; }
  // Still fighting at full speed: the clock running, the game neither paused nor ended.
  bool inPlay() { return mission_ && mission_->timeCheck && session_->engine().time().timeScale == 1.0f; }
  double gameSeconds() { return session_->engine().time().time; }
  // Rounds the survival guards have fired so far.
  long long guardShots() const {
    long long shots = 0;
    if (EnemyManager* manager = EnemyManager::instance.get())
      for (const auto& enemy : manager->activeEnemies)
        if (auto* attack = enemy ? enemy->GetComponent<fps::EnemyAttack>() : nullptr) shots += attack->shotsFired;
    return shots;
  }

  std::string error;
  std::unique_ptr<app::GameWindow> window;

 private:
  std::unique_ptr<app::Session> session_;
  std::unique_ptr<app::HeadlessRunner> runner_;
  engine::Ref<fps::Vitals> vitals_;
  engine::Ref<GameStateManager> mission_;
  std::ostringstream sink_;
};

void Report(benchmark::State& state, const WindowMission& mission) {
  state.counters["guards_drawn"] = mission.onScreen();
  state.counters["lp_threads"] = std::atoi(std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "0");
  state.counters["draw_calls"] = mission.window ? mission.window->world().drawCalls() : 0;
}

// At 5 and at 60 guards, in milliseconds of the wall clock and of the whole process's CPU.
void ByGuards(benchmark::internal::Benchmark* bench) {
  bench->ArgName("guards")->Arg(5)->Arg(60)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void BM_WindowFrame(benchmark::State& state) {
  WindowMission mission(static_cast<int>(state.range(0)), state.range(1) == 1);
  if (!mission.error.empty()) return state.SkipWithError(mission.error.c_str());
  for (auto _ : state) mission.Frame(WindowMission::Drawn::Frame);
  Report(state, mission);
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"guards", "scoped"})
    ->Args({5, 0})
    ->Args({60, 0})
    ->Args({60, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same frame's triangles again with a flat shader and nothing else (no light, shadow,
// sky, menus or heads-up display): the rasteriser's own cost, which BM_WindowFrame is judged
// against. Each iteration steps the game and draws the frame once to learn its triangles.
void BM_WindowFloor(benchmark::State& state) {
  WindowMission mission(static_cast<int>(state.range(0)));
  if (!mission.error.empty()) return state.SkipWithError(mission.error.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    mission.Frame(WindowMission::Drawn::Frame);
    state.ResumeTiming();
    mission.Frame(WindowMission::Drawn::Floor);
  }
  Report(state, mission);
}
BENCHMARK(BM_WindowFloor)->Apply(ByGuards);

// The game's own step of the same frame, nothing drawn. game_seconds is the game time each
// frame moved on (1/60 s at full speed): a paused or ended mission would be timed for nothing.
void BM_EngineFrame(benchmark::State& state) {
  WindowMission mission(static_cast<int>(state.range(0)));
  if (!mission.error.empty()) return state.SkipWithError(mission.error.c_str());
  const double start = mission.gameSeconds();
  const long long shots = mission.guardShots();
  for (auto _ : state) mission.Frame(WindowMission::Drawn::Nothing);
  if (!mission.inPlay()) return state.SkipWithError("the mission left play during the run");
  Report(state, mission);
  state.counters["game_seconds"] =
      benchmark::Counter(mission.gameSeconds() - start, benchmark::Counter::kAvgIterations);
  state.counters["guard_shots"] =
      benchmark::Counter(static_cast<double>(mission.guardShots() - shots), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineFrame)->Apply(ByGuards);

}  // namespace

BENCHMARK_MAIN();
