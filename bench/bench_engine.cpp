// What the engine adds on top of the work it drives: a frame against a bare loop of the same
// per-frame hooks, scene-wide lookups against the size of the scene, and a profile write
// against the same SQLite statement made by hand.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SqliteStore.h"

namespace bench {

// Outside an anonymous namespace and not inlined, so the bare loop makes a real call per
// object as the engine's loop does, instead of the compiler folding it into an add.
class Counting : public engine::Component {
 public:
  explicit Counting(std::int64_t& counter) : counter_(counter) {}
  // Public here so the bare loop can call the very same hook.
  [[gnu::noinline]] void Update() override { ++counter_; }

 private:
  std::int64_t& counter_;
};

}  // namespace bench

namespace {

using bench::Counting;
constexpr float kStep = 1.0f / 60.0f;

void BM_FrameUpdate(benchmark::State& state) {
  std::int64_t counter = 0;
  engine::Engine engine;
  {
    engine::Engine::Batch batch(engine);
    for (int i = 0; i < state.range(0); ++i) {
      engine.CreateObject("Enemy" + std::to_string(i)).AddComponent<Counting>(counter);
    }
  }
  engine.Frame(kStep);  // the Starts
  for (auto _ : state) engine.Frame(kStep);
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdate)->Arg(100)->Arg(1000)->Arg(10000);

void BM_BareVirtualCalls(benchmark::State& state) {
  std::int64_t counter = 0;
  // The same objects, made the same way, so the hooks sit in memory as they do in a scene.
  engine::Engine engine;
  std::vector<engine::Component*> hooks;
  {
    engine::Engine::Batch batch(engine);
    for (int i = 0; i < state.range(0); ++i) {
      hooks.push_back(&engine.CreateObject("Enemy" + std::to_string(i)).AddComponent<Counting>(counter));
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(hooks.data());  // keep the calls indirect, as the engine's are
    for (engine::Component* c : hooks) static_cast<Counting*>(c)->Update();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualCalls)->Arg(100)->Arg(1000)->Arg(10000);

// A scene of N objects, each with a component of its own, where one object in the middle also
// holds the component looked for: a lookup that walks the scene grows with N, one that answers
// from the component index does not.
class Sought final : public engine::Component {};
class Scenery final : public engine::Component {};

void FillScene(engine::Engine& engine, int count) {
  engine::Engine::Batch batch(engine);
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = engine.CreateObject("Prop" + std::to_string(i));
    o.AddComponent<Scenery>();
    if (i == count / 2) o.AddComponent<Sought>();
  }
}

void BM_FindFirstActive(benchmark::State& state) {
  engine::Engine engine;
  FillScene(engine, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine.FindFirstActive<Sought>());
}
BENCHMARK(BM_FindFirstActive)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FindAllActive(benchmark::State& state) {
  engine::Engine engine;
  FillScene(engine, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto found = engine.FindAllActive<Sought>();
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_FindAllActive)->Arg(100)->Arg(1000)->Arg(10000);

// A fresh folder for one benchmark's profile, gone afterwards.
class TempProfile {
 public:
  TempProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = pattern;
  }
  ~TempProfile() { std::filesystem::remove_all(dir_); }
  std::filesystem::path path() const { return dir_ / "profile.db"; }

 private:
  std::filesystem::path dir_;
};

void BM_StoreSetInt(benchmark::State& state) {
  TempProfile profile;
  engine::SqliteStore store(profile.path());
  std::int32_t cash = 0;
  for (auto _ : state) store.SetInt("Cash", ++cash);
}
BENCHMARK(BM_StoreSetInt)->UseRealTime();  // the cost is waiting on the disk

// The group of writes that ends a won mission (unlock and pay), committed, and the passive
// checkpoint that folds it into the file right after; the counter is the checkpoint alone.
void BM_StoreMissionGroupWithCheckpoint(benchmark::State& state) {
  TempProfile profile;
  engine::SqliteStore store(profile.path());
  std::int32_t cash = 0;
  double checkpointMicros = 0;
  for (auto _ : state) {
    engine::StoreTransaction together(store);
    store.SetInt("LevelsOfStory_One", cash % 10);
    store.SetInt("Cash", ++cash);
    together.Commit();
    store.CatchUpAtScreenChange();  // a checkpoint put off by a slow one before it runs here
    checkpointMicros += static_cast<double>(store.lastCheckpoint().count());
  }
  state.counters["checkpoint_us"] = benchmark::Counter(checkpointMicros, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StoreMissionGroupWithCheckpoint)->UseRealTime();

void BM_RawSqliteUpsert(benchmark::State& state) {
  TempProfile profile;
  sqlite3* db = nullptr;
  sqlite3_open_v2(profile.path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> owned(db, &sqlite3_close_v2);
  for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"}) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
  }
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(
      db, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value", -1,
      &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> upsert(raw, &sqlite3_finalize);
  std::int32_t cash = 0;
  for (auto _ : state) {
    sqlite3_bind_text(raw, 1, "Cash", 4, SQLITE_STATIC);
    sqlite3_bind_int64(raw, 2, ++cash);
    if (sqlite3_step(raw) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(raw);
  }
}
BENCHMARK(BM_RawSqliteUpsert)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
