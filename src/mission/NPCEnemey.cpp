#include "mission/NPCEnemey.h"

#include "mission/EnemyManager.h"
#include "mission/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerRecordsManager.h"

void NPCEnemey::Start() {
  if (EnemyManager::instance)
    EnemyManager::instance->EnemySpawned(gameObject());
  else
    engine().log().Line("Enemy '" + gameObject().name + "' found no enemy manager");
}

void NPCEnemey::Dead() {
  if (EnemyManager::instance) EnemyManager::instance->EnemyDead(gameObject());
  // The bounty follows the mode chosen on mission selection, not the level's own mode.
  if (PlayerRecordsManager::GetGameMode() == 1) {
    PlayerRecordsManager::SetCash(10);
    if (GameStateManager::instance) GameStateManager::instance->SetObjectiveInGameplay("You got 10 cash", 2);
  }
}
