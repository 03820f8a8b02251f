#include "replay/ReplayRecorder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/fps/Difficulty.h"
#include "platform/fps/PlayerInput.h"
#include "replay/ReplayInputs.h"

namespace app {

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
  if (!mission_) return;
  // The rig is built with the scene; a scene may build a new one (a retry): listen to the
  // one that takes input now.
  auto* input = engine_.FindFirstActive<fps::PlayerInput>();
  if (!input || input == mission_->listening.get()) return;
  if (mission_->listening) mission_->listening->onAction = nullptr;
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
  try {
    lastWritten_ = folder_.Write(replay, replay.scene);
  } catch (const ReplayError& e) {
    // A replay is never worth a lost game: say so and play on.
    if (onProblem) onProblem(std::string("the mission's replay was not kept: ") + e.what());
  }
}

std::string ReplayRecorder::KeepLast(const std::string& name) {
  if (!lastWritten_) return "no mission has ended yet";
  try {
    const auto kept = folder_.Keep(*lastWritten_, name);
    lastKept_ = kept;
    return {};
  } catch (const ReplayError& e) {
    return e.what();
  }
}

}  // namespace app
