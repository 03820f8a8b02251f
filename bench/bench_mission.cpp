// Mission play under load: a survival frame with many awake enemies, and the cost of one
// death report against a long registry.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "mission/EnemyManager.h"
#include "mission/NPCEnemey.h"
#include "platform/engine/Engine.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Rigs.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/Player.h"
#include "platform/kits/MinimapMarker.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void BuildReportingEnemy(engine::GameObject& root) {
  fps::BuildEnemy(root);
  auto& reporter = root.AddComponent<NPCEnemey>();
  engine::Ref<NPCEnemey> bound(reporter);
  root.GetComponent<fps::CharacterDamageReceiver>()->onDeath.AddListener([bound] {
    if (bound) bound->Dead();
  });
  root.AddComponent<kits::MinimapMarker>().SetEnabled(false);
}

// One frame of a survival level holding N awake enemies around the player; each frame one
// enemy dies and its replacement spawns, as in play.
void BM_SurvivalFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::EngineServices services;
  services.seed = 3;
  engine::Engine e(std::move(services));
  e.log().KeepLines(false);
  auto enemy = e.templates().Add({"Enemy", BuildReportingEnemy});
  auto rig = e.templates().Add({"Player", [](engine::GameObject& root) { fps::BuildPlayerRig(root); }});
  EnemyManager* manager = nullptr;
  fps::Player* player = nullptr;
  {
    engine::Engine::Batch batch(e);
    player = e.Instantiate(*rig, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)).GetComponent<fps::Player>();
    manager = &e.CreateObject("Enemies").AddComponent<EnemyManager>();
    manager->gameMode = EnemyManager::Mode::Survival;
    manager->maxEnemies = count;
    manager->enemyTemplate = enemy;
    for (int i = 0; i < 8; ++i) {
      engine::GameObject& point = e.CreateObject("Spawn" + std::to_string(i));
      const float angle = 6.2831853f * static_cast<float>(i) / 8.0f;
      point.transform().localPosition = glm::vec3(std::cos(angle) * 80.0f, 0.0f, std::sin(angle) * 80.0f);
      manager->enemyInsPoints.emplace_back(point);
    }
  }
  player->vitals->maxHitPoints = player->vitals->hitPoints = 1e30f;  // the fight goes on
  manager->ActivateAllEnemies();
  for (int i = 0; i < 3; ++i) e.Frame(kStep);
  for (auto _ : state) {
    if (!manager->activeEnemies.empty())
      if (auto* victim = manager->activeEnemies.front().get())
        victim->GetComponent<fps::CharacterDamageReceiver>()->ApplyDamage(1e6f, glm::vec3(0.0f), glm::vec3(0.0f), {},
                                                                         true, false);
    e.Frame(kStep);
  }
  state.counters["registered"] = static_cast<double>(manager->activeEnemies.size());
}
BENCHMARK(BM_SurvivalFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One death report in a normal level with N registered enemies; the reported enemy is the
// newest, so the report walks the whole registry to find it.
void BM_EnemyDeathReport(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine e;
  e.log().KeepLines(false);
  EnemyManager* manager = nullptr;
  std::vector<engine::GameObject*> enemies;
  {
    engine::Engine::Batch batch(e);
    manager = &e.CreateObject("Enemies").AddComponent<EnemyManager>();
    for (int i = 0; i <= count; ++i) enemies.push_back(&e.CreateObject("Enemy" + std::to_string(i)));
  }
  for (int i = 0; i < count; ++i) manager->EnemySpawned(*enemies[static_cast<size_t>(i)]);
  engine::GameObject& reported = *enemies.back();
  for (auto _ : state) {
    manager->EnemySpawned(reported);
    manager->EnemyDead(reported);
  }
  state.counters["registered"] = static_cast<double>(manager->activeEnemies.size());
}
BENCHMARK(BM_EnemyDeathReport)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
