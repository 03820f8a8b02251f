/*
 * Fills the detail panel for the story stored in the profile. The mission number is written first,
 * whatever the story; the details follow only if the catalogue has them.
 */
#include "mission/LevelObjective.h"

#include <string>

#include "platform/engine/Engine.h"
#include "profile/PlayerRecordsManager.h"

void LevelObjective::SetObjectiveIndex(int index) {
  // Index 0 shows as "Mission No. 1".
  if (missionCounterText) missionCounterText->text = "Mission No. " + std::to_string(index + 1);
  const int map = PlayerRecordsManager::GetMap();
  if (map != 1 && map != 2) return;
  if (!gameData) {
    engine().log().Line("LevelObjective: no catalogue");
    return;
  }
  // A mission outside the catalogue leaves the details as they were (the reader logs it).
  const int mission = index + 1;
  const auto objective = gameData->ObjectiveFor(map, mission);
  const auto experience = gameData->ExperienceFor(map, mission);
  const auto cash = gameData->CashFor(map, mission);
  const auto energy = gameData->EnergyCostFor(map, mission);
  // All four values must be there before one is written, so a reward never stands beside another
  // mission's objective.
  if (!objective || !experience || !cash || !energy) return;
  if (objectiveText) objectiveText->Type(*objective, 0.1f);
  if (expText) expText->text = "Exp +" + std::to_string(*experience);
  if (levelCashText) levelCashText->text = "Reward " + std::to_string(*cash);
  if (energyCost) energyCost->text = std::to_string(*energy);
}

void LevelObjective::StopTexting() {
  if (objectiveText) objectiveText->Stop();
}
