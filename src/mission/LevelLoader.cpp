#include "mission/LevelLoader.h"

#include <string>

#include "mission/StoryMission.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerRecordsManager.h"

void LevelLoader::Awake() {
  for (const auto& level : levels)
    if (level) level->SetActive(false);
}

bool LevelLoader::ActivateLevel(int missionNumber) {
  if (missionNumber < 1 || missionNumber > static_cast<int>(levels.size()) ||
      !levels[static_cast<size_t>(missionNumber - 1)]) {
    engine().log().Line("LevelLoader: no level for mission " + std::to_string(missionNumber));
    return false;
  }
  levels[static_cast<size_t>(missionNumber - 1)]->SetActive(true);
  return true;
}

void LevelLoader::CreateEnvironment() {
  if (environment) engine().Instantiate(*environment);
}

void LevelLoader::Start() {
  const int map = PlayerRecordsManager::GetMap();
  // A mission the scene does not hold sets nothing up, yet its start is still reported with
  // the stored mission, so the analytics see every start the profile asked for.
  if (testingGame) {
    if (ActivateLevel(levelNumber) && (mapNumber == 1 || mapNumber == 2)) CreateEnvironment();
  } else if (map == 1 || map == 2) {
    if (ActivateLevel(CurrentMissionOf(map))) CreateEnvironment();
  }
  SendLevelEvent("level_start_", map);
}
