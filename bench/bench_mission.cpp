// Mission play under load: a survival frame with many awake enemies, and the cost of one
// death report against a long registry.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mission/EnemyManager.h"
#include "mission/NPCEnemey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/Layers.h"
#include "platform/fps/Rigs.h"
#include "platform/fps/Squad.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/Player.h"
#include "platform/kits/MinimapMarker.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The processor time this thread has spent: a frame's own cost, not the time another program
// held the processor in the middle of it.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BuildReportingEnemy(engine::GameObject& root) {
  fps::BuildEnemy(root);
  auto& reporter = root.AddComponent<NPCEnemey>();
  engine::Ref<NPCEnemey> bound(reporter);
  root.GetComponent<fps::CharacterDamageReceiver>()->onDeath.AddListener([bound] {
    if (bound) bound->Dead();
  });
  root.AddComponent<kits::MinimapMarker>().SetEnabled(false);
}

// A survival level's solid world and squad: the ground, a ring of bunkers and low walls
// between the player and the spawn points (so sight lines can be blocked), and cover points
// beside each spawn point.
void BuildArena(engine::Engine& e, const std::vector<glm::vec3>& spawnPoints) {
  const auto solid = [&e](const std::string& name, glm::vec3 base, glm::vec3 size, int layer) {
    engine::GameObject& box = e.CreateObject(name);
    box.layer = layer;
    box.transform().localPosition = base + glm::vec3(0.0f, size.y * 0.5f, 0.0f);
    box.AddComponent<engine::BoxCollider>().size = size;
  };
  solid("Ground", {0.0f, -1.0f, 0.0f}, {440.0f, 1.0f, 440.0f}, fps::kGroundLayer);
  auto& squad = e.CreateObject("Level").AddComponent<fps::Squad>();
  for (int i = 0; i < 24; ++i) {
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / 24.0f;
    const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
    solid("Bunker" + std::to_string(i), out * 40.0f, {4.0f, 3.0f, 4.0f}, fps::kGeometryLayer);
    solid("Wall" + std::to_string(i), out * 60.0f, {3.0f, 1.0f, 3.0f}, fps::kGeometryLayer);
  }
  std::vector<glm::vec3> cover;
  for (const glm::vec3& point : spawnPoints)
    for (const glm::vec3 offset : {glm::vec3(6, 0, 0), glm::vec3(-6, 0, 0), glm::vec3(0, 0, 6), glm::vec3(0, 0, -6)})
      cover.push_back(point + offset);
  squad.SetCoverPoints(std::move(cover));
}

// One frame of a survival level holding N awake enemies around the player, among the
// level's boxes; each frame one enemy dies and its replacement spawns, as in play.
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
    std::vector<glm::vec3> spawnPoints;
    for (const auto& point : manager->enemyInsPoints) spawnPoints.push_back(point->transform().localPosition);
    BuildArena(e, spawnPoints);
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

// One frame of N alerted guards around the player: at the start each runs from its post to
// a cover point a few metres off behind a low wall; then they hold and fire from 50 to 120 m.
// Counters: the share that reached cover, shots fired per frame, and the worst frame of the
// first second (the alert) and the timed frames, in milliseconds of processor time.
void BM_AlertedSquadFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::EngineServices services;
  services.seed = 5;
  engine::Engine e(std::move(services));
  e.log().KeepLines(false);
  auto guardTemplate = e.templates().Add({"Guard", [](engine::GameObject& root) {
                                            fps::BuildEnemy(root);
                                            auto& ai = *root.GetComponent<fps::EnemyAI>();
                                            ai.alertOnStart = true;
                                            ai.reactionTime = 0.5f;
                                          }});
  auto rig = e.templates().Add({"Player", [](engine::GameObject& root) { fps::BuildPlayerRig(root); }});
  std::vector<fps::EnemyAI*> guards;
  std::vector<fps::EnemyAttack*> attacks;
  fps::Player* player = nullptr;
  {
    engine::Engine::Batch batch(e);
    player = e.Instantiate(*rig, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)).GetComponent<fps::Player>();
    BuildArena(e, {});
    auto* squad = e.FindFirstActive<fps::Squad>();
    if (!squad) squad = &e.CreateObject("Level").AddComponent<fps::Squad>();
    std::vector<glm::vec3> coverPoints;
    for (int i = 0; i < count; ++i) {
      // A spiral of posts from 50 to 120 m, cover 4 m to the side of each behind a low wall.
      const float angle = 2.39996f * static_cast<float>(i);  // the golden angle spreads them evenly
      const float distance = 50.0f + 70.0f * static_cast<float>(i) / static_cast<float>(std::max(1, count - 1));
      const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
      const glm::vec3 side(-out.z, 0.0f, out.x);
      const glm::vec3 post = out * distance;
      const glm::vec3 cover = post + side * 4.0f;
      coverPoints.push_back(cover);
      engine::GameObject& wall = e.CreateObject("Low wall " + std::to_string(i));
      wall.layer = fps::kGeometryLayer;
      wall.transform().localPosition = cover - out * 1.3f + glm::vec3(0.0f, 0.5f, 0.0f);
      wall.AddComponent<engine::BoxCollider>().size = {2.0f, 1.0f, 0.4f};
      engine::GameObject& guard = e.Instantiate(*guardTemplate, post, glm::quat(1, 0, 0, 0));
      guards.push_back(guard.GetComponent<fps::EnemyAI>());
      attacks.push_back(guard.GetComponent<fps::EnemyAttack>());
    }
    squad->SetCoverPoints(std::move(coverPoints));
  }
  player->vitals->maxHitPoints = player->vitals->hitPoints = 1e30f;  // the fight goes on
  for (auto* guard : guards) {
    guard->SetEnabled(true);
    guard->GetComponent<fps::CharacterDamageReceiver>()->SetEnabled(true);
  }
  for (auto* attack : attacks) attack->SetEnabled(true);
  // The worst frame is the one in which the whole squad alerts at once (after its reaction
  // time) and every guard looks for cover: played before the timed frames, so every run
  // holds it however few frames it times.
  double worstSeconds = 0.0;
  const auto timedFrame = [&] {
    const double start = ThreadSeconds();
    e.Frame(kStep);
    worstSeconds = std::max(worstSeconds, ThreadSeconds() - start);
  };
  for (int i = 0; i < 60; ++i) timedFrame();
  long long frames = 0;
  for (auto _ : state) {
    timedFrame();
    ++frames;
  }
  int inCover = 0, shots = 0;
  for (auto* guard : guards) inCover += guard->state() == fps::EnemyAI::State::InCover ? 1 : 0;
  for (auto* attack : attacks) shots += attack->shotsFired;
  state.counters["in_cover"] = static_cast<double>(inCover) / std::max(1, count);
  state.counters["shots_per_frame"] = static_cast<double>(shots) / static_cast<double>(std::max(1LL, frames));
  state.counters["worst_frame_ms"] = worstSeconds * 1000.0;
}
BENCHMARK(BM_AlertedSquadFrame)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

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
