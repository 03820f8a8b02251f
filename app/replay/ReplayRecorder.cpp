#include "replay/ReplayRecorder.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/fps/Difficulty.h"
#include "profile/PlayerOptions.h"
#include "platform/fps/PlayerInput.h"
#include "profile/MissionRecords.h"
#include "replay/ReplayInputs.h"

namespace app {

namespace {

// Whose record the mission raised ("S1_M3", "survival"), from the profile it began with and
// the one it left; empty when it raised none.
std::string BestRaised(const std::vector<engine::StoredEntry>& before, const engine::KeyValueStore& after) {
  for (const auto& entry : after.Entries()) {
    std::string record = records::RecordOfKey(entry.key);
    if (record.empty()) continue;
    const auto* now = std::get_if<std::int32_t>(&entry.value);
    const auto was = std::find_if(before.begin(), before.end(), [&](const auto& e) { return e.key == entry.key; });
    const auto* then = was == before.end() ? nullptr : std::get_if<std::int32_t>(&was->value);
    if (now && (!then || *now != *then)) return record;
  }
  return {};
}

}  // namespace

bool IsMissionScene(std::string_view sceneName) {
  return sceneName == "StoryOne_Levels" || sceneName == "StoryTwo_Levels";
}

ReplayRecorder::ReplayRecorder(engine::Engine& engine, ReplayFolder folder, std::string gameVersion,
                               std::string contentHash)
    : engine_(engine),
      folder_(std::move(folder)),
      gameVersion_(std::move(gameVersion)),
      contentHash_(std::move(contentHash)),
      alive_(std::make_shared<bool>(true)) {
  engine_.onSceneSwitch = [this](int buildIndex) { OnSceneSwitch(buildIndex); };
  engine_.onWidgetInput = [this](const engine::WidgetInput& input) {
    if (mission_) AddInput("widget", WidgetInputWords(engine_, input));
  };
  // Frame hooks stay with the engine; this one goes quiet once the recorder is gone.
  engine_.AddFrameHook([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) OnFrameStart();
  });
}

ReplayRecorder::~ReplayRecorder() {
  engine_.onSceneSwitch = nullptr;
  engine_.onWidgetInput = nullptr;
  if (mission_ && mission_->listening) mission_->listening->onAction = nullptr;
}

long long ReplayRecorder::Step() const { return mission_ ? engine_.time().frameCount - mission_->startFrame : 0; }

void ReplayRecorder::AddLogLine(std::string_view line) {
  if (mission_) mission_->trace.AddLogLine(line);
}

void ReplayRecorder::AddEvent(const kits::AnalyticsEvent& event) {
  if (mission_) mission_->trace.AddEvent(event);
}

void ReplayRecorder::AddInput(std::string kind, std::vector<std::string> words) {
  if (!mission_) return;
  // Inside a step the engine is running the calls posted before it: the input belongs to the
  // step under way (the engine counted it at its start), and is posted again in playback.
  const bool posted = engine_.inFrame();
  mission_->replay.inputs.push_back({posted ? Step() - 1 : Step(), posted, std::move(kind), std::move(words)});
}

void ReplayRecorder::OnFrameStart() {
  // The rig is built with the mission's scene (a retry builds the scene again, and is a
  // mission of its own): once its input path is heard there is nothing to look for.
  if (!mission_ || mission_->listening) return;
  auto* input = engine_.FindFirstActive<fps::PlayerInput>();
  if (!input) return;
  mission_->listening = input;
  input->onAction = [this](const fps::PlayerAction& action) { AddInput("act", PlayerActionWords(action)); };
}

void ReplayRecorder::OnSceneSwitch(int buildIndex) {
  if (mission_) Finish();
  const std::string& scene = engine_.SceneNameAt(buildIndex);
  if (!IsMissionScene(scene)) return;
  auto mission = std::make_unique<Mission>(Mission{{}, engine_.time().frameCount, MissionTrace(engine_), {}});
  Replay& replay = mission->replay;
  replay.gameVersion = gameVersion_;
  replay.contentHash = contentHash_;
  replay.random = engine_.random().State();
  replay.clockTicks = engine_.clock().NowTicks();
  replay.scene = scene;
  replay.profile = engine_.store().Entries();
  if (carriedState) replay.carried = carriedState();
  replay.settings.emplace_back("difficulty", std::to_string(engine_.store().GetInt(fps::kDifficultyKey).value_or(1)));
  // The kill camera changes no step of the mission, only what a window shows of it: kept so a
  // watcher knows whether the player saw his long shots again.
  replay.settings.emplace_back("killcamera", options::On(options::kKillCamera) ? "on" : "off");
  mission_ = std::move(mission);
}

void ReplayRecorder::Finish() {
  if (!mission_) return;
  std::unique_ptr<Mission> mission = std::move(mission_);
  if (mission->listening) mission->listening->onAction = nullptr;
  const MissionTrace::Ending ending = mission->trace.End();
  Replay& replay = mission->replay;
  replay.frames = engine_.time().frameCount - mission->startFrame;
  replay.outcome = ending.outcome;
  replay.hash = ending.hash;
  const std::string best = BestRaised(replay.profile, engine_.store());
  lastWritten_.reset();
  try {
    lastWritten_ = folder_.Write(replay, replay.scene);
    // A mission that raised a record is a best: kept beside the player's own keeps, out of
    // the pruning's reach, until the player deletes it.
    if (!best.empty()) folder_.Keep(replay, "best-" + best + "-" + lastWritten_->stem().string());
  } catch (const ReplayError& e) {
    // A replay is never worth a lost game: say so and play on.
    if (onProblem) onProblem(std::string("the mission's replay was not kept: ") + e.what());
  }
  last_ = std::move(mission->replay);
}

std::string ReplayRecorder::KeepLast(std::filesystem::path& kept) {
  if (!last_) return "no mission has ended yet";
  try {
    kept = folder_.Keep(*last_, lastWritten_ ? lastWritten_->stem().string() : last_->scene);
    return {};
  } catch (const ReplayError& e) {
    return e.what();
  }
}

}  // namespace app
