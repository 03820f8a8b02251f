#pragma once
// How each kind of input is written in a replay, and carried out again in playback.

#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace engine {
class Engine;
struct WidgetInput;
}  // namespace engine
namespace fps {
struct PlayerAction;
}

namespace app {

class AdScreen;
class MissionProbe;

// "act KIND A B": a call on the player's input path, its numbers exact.
std::vector<std::string> PlayerActionWords(const fps::PlayerAction& action);
// "widget press|toggle|slide|type PATH VALUE TEXT": PATH names the widget's object by the
// names from its root down, each with its place among same-named siblings ("Canvas#0/Pause#0").
std::vector<std::string> WidgetInputWords(const engine::Engine& engine, const engine::WidgetInput& input);

// Carries out one recorded input. Returns what a script would have printed for it (a fired
// shot's "shot: ..." line) or nothing; throws ReplayError when the input cannot be carried
// out (a widget that is not there: the playback has left the recorded mission).
std::string PerformInput(engine::Engine& engine, AdScreen& ads, MissionProbe& mission, const ReplayInput& input);

}  // namespace app
