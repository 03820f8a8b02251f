#include "GameProbes.h"

namespace app {

std::string GameMissionProbe::Status() const { return {}; }
std::string GameMissionProbe::KillAll() { return "not in a mission"; }
std::string GameMissionProbe::Kill(long long) { return "not in a mission"; }
std::string GameMissionProbe::DestroyExplosives() { return "not in a mission"; }
std::string GameMissionProbe::Die() { return "not in a mission"; }
std::string GameMissionProbe::GotoKey() { return "not in a mission"; }
std::string GameMissionProbe::GotoHostage() { return "not in a mission"; }
std::string GameMissionProbe::GotoMine(long long) { return "not in a mission"; }
bool GameMissionProbe::View(MissionView&) const { return false; }
void GameMissionProbe::Walk(float, float) {}
void GameMissionProbe::Turn(float) {}
void GameMissionProbe::Shoot() {}

}  // namespace app
