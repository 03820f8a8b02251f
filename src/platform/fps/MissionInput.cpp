/*
 * Reads the mission's phase from the scene's `MissionState` and decides from it whether input
 * counts. An absent, disabled or unbound state reads as None, which refuses input.
 */
#include "platform/fps/MissionInput.h"

#include "platform/engine/Engine.h"

namespace fps {

MissionPhase CurrentMissionPhase(const engine::Engine& engine) {
  const auto* state = engine.FindFirstActive<MissionState>();
  // `phase` is tested because calling an empty std::function throws.
  if (!state || !state->isActiveAndEnabled() || !state->phase) return MissionPhase::None;
  return state->phase();
}

bool MissionInputCounts(MissionPhase phase) { return phase == MissionPhase::Playing || phase == MissionPhase::Ending; }

bool MissionInputCounts(const engine::Engine& engine) { return MissionInputCounts(CurrentMissionPhase(engine)); }

const char* MissionPhaseName(MissionPhase phase) {
  switch (phase) {
    case MissionPhase::Cutscene: return "cutscene";
    case MissionPhase::Objective: return "objective";
    case MissionPhase::Playing: return "playing";
    case MissionPhase::Paused: return "paused";
    case MissionPhase::Ending: return "ending";
    case MissionPhase::Completed: return "completed";
    case MissionPhase::Failed: return "failed";
    // With no default case, compilers that check switches over enums can point out a phase missing
    // here.
    case MissionPhase::None: break;
  }
  return "none";
}

}  // namespace fps
