/*
 * Publishes the newest holder through `instance`, replacing the one before.
 */
#include "mission/PlayerUIManager.h"

engine::Ref<PlayerUIManager> PlayerUIManager::instance;

void PlayerUIManager::Awake() { instance = this; }
