#pragma once
// How the mission controller's screens read as the framework's mission phase, which decides
// when the player's keys, clicks and script commands count.

#include "platform/fps/MissionInput.h"

class GameStateManager;

namespace content {

fps::MissionPhase MissionPhaseOf(const GameStateManager& mission);

}  // namespace content
