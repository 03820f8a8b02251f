/*
 * When the player enters with the key, triggers the release, removes itself and completes the
 * mission after three seconds; without the key, shows msg for five.
 */
#include "mission/Hostage.h"

#include "mission/GameStateManager.h"
#include "platform/engine/Physics.h"

void Hostage::FoundKey() { haveKey = true; }

void Hostage::OnTriggerEnter(const engine::TriggerContact& other) {
  if (other.tag != "Player") return;
  if (!haveKey) {
    if (GameStateManager::instance) GameStateManager::instance->SetObjectiveInGameplay(msg, 5);
    return;
  }
  if (hostageAnim) hostageAnim->SetTrigger("Free");
  gameObject().SetActive(false);  // the cell opens once
  if (GameStateManager::instance) GameStateManager::instance->LevelCompleted(3);
}
