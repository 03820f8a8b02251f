// One mission frame in the window, on the software renderer where there is no GPU: survival
// with its guards spread in front of the player, every one of them on screen, drawn at
// 1280 x 720 (BM_WindowFrame), and the same frame without drawing (BM_EngineFrame). Mesa's
// llvmpipe takes its thread count from LP_NUM_THREADS; these benches set 2 unless told
// otherwise, and report it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "script/HeadlessRunner.h"
#include "script/ScriptParser.h"
#include "Session.h"
#include "mission/EnemyManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryStore.h"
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
    // In rows 15 to 60 m ahead of the player, inside the view: all of them on screen.
    const glm::vec3 eye = player->transform().position();
    const glm::vec3 forward = player->transform().forward(), right = player->transform().right();
    int i = 0;
    for (auto& enemy : manager->activeEnemies) {
      if (!enemy) continue;
      const int perRow = 10;
      const int row = i / perRow;
      const float ahead = 15.0f + 5.0f * static_cast<float>(row);
      const float across = (static_cast<float>(i % perRow) - 4.5f) * ahead * 0.08f;
      enemy->transform().SetPosition(glm::vec3(eye.x, 0, eye.z) + forward * ahead + right * across);
      ++i;
    }
    vitals_ = player->vitals;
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

  std::string error;
  std::unique_ptr<app::GameWindow> window;

 private:
  std::unique_ptr<app::Session> session_;
  std::unique_ptr<app::HeadlessRunner> runner_;
  engine::Ref<fps::Vitals> vitals_;
  std::ostringstream sink_;
};

void Report(benchmark::State& state, const WindowMission& mission) {
  state.counters["guards_drawn"] = mission.onScreen();
  state.counters["lp_threads"] = std::atoi(std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "0");
  state.counters["draw_calls"] = mission.window ? mission.window->world().drawCalls() : 0;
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
BENCHMARK(BM_WindowFloor)->ArgName("guards")->Arg(5)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EngineFrame(benchmark::State& state) {
  WindowMission mission(static_cast<int>(state.range(0)));
  if (!mission.error.empty()) return state.SkipWithError(mission.error.c_str());
  for (auto _ : state) mission.Frame(WindowMission::Drawn::Nothing);
  Report(state, mission);
}
BENCHMARK(BM_EngineFrame)->ArgName("guards")->Arg(5)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
