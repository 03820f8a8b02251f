#include "mission/ExplosiveEnemy.h"

#include "mission/EnemyManager.h"
#include "platform/engine/Engine.h"

void ExplosiveEnemy::Start() {
  if (EnemyManager::instance)
    EnemyManager::instance->ExplosiveSpawned(gameObject());
  else
    engine().log().Line("Explosive '" + gameObject().name + "' found no enemy manager");
}

void ExplosiveEnemy::OnDestroy() {
  // A scene going away (Retry, Next) takes its barrels with it: that is no destruction by
  // the player and must not complete a mission or spawn enemies.
  if (gameObject().scene().isUnloading() || !EnemyManager::instance) return;
  EnemyManager::instance->EnemyDead(gameObject());
}
