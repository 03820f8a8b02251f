/*
 * Hands the level to the mission controller and later switches off whatever cut-scene pieces are
 * set.
 */
#include "mission/LevelManager.h"

#include "mission/GameStateManager.h"
#include "platform/engine/Engine.h"

void LevelManager::Start() {
  // Without a controller the level registers nowhere and only leaves a log line.
  if (!GameStateManager::instance) {
    engine().log().Line("Level '" + gameObject().name + "' found no mission controller");
    return;
  }
  GameStateManager::instance->SetCurrentLevelObjective(*this);
}

void LevelManager::CutSceneCompleted() {
  if (storyPath) storyPath->SetActive(false);
  if (storyCamera) storyCamera->SetActive(false);
  for (const auto& object : cutSceneObjects)
    if (object) object->SetActive(false);
}
