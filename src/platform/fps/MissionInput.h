#pragma once
// When the player's mission input counts. The mission publishes its phase through a
// MissionState on one of its scene objects (the scene builder binds it to the mission
// controller); every host and the player's input path ask `MissionInputCounts` before a key,
// a script command or a click moves, aims or fires.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace engine {
class Engine;
}

namespace fps {

enum class MissionPhase { None, Cutscene, Objective, Playing, Paused, Ending, Completed, Failed };

class MissionState final : public engine::Component {
 public:
  std::function<MissionPhase()> phase;     // the mission's phase now; empty: None
  engine::Ref<engine::Slider> zoomSlider;  // the gameplay screen's zoom slider; its maximum is no zoom
};

// The phase of the first active MissionState; None outside a mission.
MissionPhase CurrentMissionPhase(const engine::Engine& engine);
// True while playing and during the ending delay after a win or a death.
bool MissionInputCounts(MissionPhase phase);
bool MissionInputCounts(const engine::Engine& engine);
// "cutscene", "objective", "playing", "paused", "ending", "completed", "failed"; "none".
const char* MissionPhaseName(MissionPhase phase);

}  // namespace fps
