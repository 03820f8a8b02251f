#include "content/MissionPhaseReport.h"

#include "mission/GameStateManager.h"

namespace content {
namespace {
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
}  // namespace

fps::MissionPhase MissionPhaseOf(const GameStateManager& mission) {
  using fps::MissionPhase;
  if (!mission.currentActiveLevel) return MissionPhase::None;
  // The result screens first: either can stand over a pause menu left open.
  if (Shown(mission.levelCompletedScreen)) return MissionPhase::Completed;
  if (Shown(mission.levelFailScreen)) return MissionPhase::Failed;
  if (Shown(mission.gamePauseScreen)) return MissionPhase::Paused;
  if (Shown(mission.objectiveScreen))
    // A cut-scene runs until its path ends and Play is offered.
    return mission.haveCutScene && !Shown(mission.playButton) ? MissionPhase::Cutscene : MissionPhase::Objective;
  if (!Shown(mission.gameplayScreen)) return MissionPhase::None;
  // The clock stops when an outcome is on its way: the delay after a win or a death.
  return mission.timeCheck ? MissionPhase::Playing : MissionPhase::Ending;
}

}  // namespace content
