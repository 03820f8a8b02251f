#include "content/SurvivalFinish.h"

#include "mission/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/fps/Player.h"
#include "platform/fps/Vitals.h"

namespace content {

namespace {

bool PlayerAlive(engine::Engine& engine) {
  auto* player = engine.FindFirstActive<fps::Player>();
  return player && player->vitals && !player->vitals->dead;
}

}  // namespace

// The level's components run after the controller's clock in a frame, so the remaining time
// read here is what the next frame's tick starts from; at this frame's pace that tick would
// be the time-out.
void SurvivalFinish::Update() {
  if (paid_) return;
  GameStateManager* mission = GameStateManager::instance.get();
  if (!mission || !mission->useTimeLimit || !mission->timeCheck) return;
  const float step = engine::Time::deltaTime();
  if (step <= 0.0f || mission->minutes > 0.0f || mission->seconds > step) return;
  if (!PlayerAlive(engine())) return;
  paid_ = true;
  // Doubling would pay the story reward again, which is not what the survival screen shows.
  engine::Show(mission->doubleReward, false);
  engine::Show(mission->doubleRewardBtn, false);
  mission->SurvivalComplete(0, kills_);
}

}  // namespace content
