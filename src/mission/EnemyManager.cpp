/*
 * Keeps the lists of living enemies and explosives of a mission and decides what each loss leads
 * to. Objects register through the two Spawned methods, ActivateAllEnemies later switches their
 * components on, and EnemyDead takes them off the lists again. Depending on mode and type, a loss
 * then brings a replacement, reveals the key or completes the level through GameStateManager.
 */
#include "mission/EnemyManager.h"

#include <algorithm>

#include "mission/GameStateManager.h"
#include "mission/MineExplosion.h"
#include "platform/engine/Engine.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/ExplosiveProp.h"
#include "platform/kits/MinimapMarker.h"

engine::Ref<EnemyManager> EnemyManager::instance;

namespace {

template <class T>
void Enable(engine::GameObject& object) {
  // A component the object lacks is skipped, so an enemy without a minimap marker still gets its
  // other parts enabled.
  if (auto* component = object.GetComponent<T>()) component->SetEnabled(true);
}

void WakeEnemy(engine::GameObject& enemy) {
  Enable<fps::EnemyAI>(enemy);
  Enable<fps::CharacterDamageReceiver>(enemy);
  Enable<fps::EnemyAttack>(enemy);
  Enable<kits::MinimapMarker>(enemy);
}

// Takes out the first occurrence only; false when the object is not listed.
bool RemoveFirst(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject& object) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& ref) { return ref.get() == &object; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void Complete(float delay) {
  if (GameStateManager::instance) GameStateManager::instance->LevelCompleted(delay);
}

}  // namespace

void EnemyManager::Awake() { instance = this; }

void EnemyManager::EnemySpawned(engine::GameObject& enemy) { activeEnemies.emplace_back(enemy); }

void EnemyManager::ExplosiveSpawned(engine::GameObject& exp) { activeExplosives.emplace_back(exp); }

void EnemyManager::ActivateAllEnemies() {
  // Indexing, with the size read again on each pass, stays valid even if enabling a component
  // registers another object and the vector grows.
  for (size_t i = 0; i < activeEnemies.size(); ++i) {
    if (auto* enemy = activeEnemies[i].get()) WakeEnemy(*enemy);
    // The captive's marker shows only when the level has an enemy to wake.
    if (gameType == GameType::Hostage && hostage) Enable<kits::MinimapMarker>(*hostage);
  }
  for (size_t i = 0; i < activeExplosives.size(); ++i) {
    engine::GameObject* exp = activeExplosives[i].get();
    if (!exp) continue;
    if (exp->GetComponent<fps::ExplosiveProp>()) {
      Enable<fps::ExplosiveProp>(*exp);
      Enable<kits::MinimapMarker>(*exp);
    }
    if (exp->GetComponent<MineExplosion>()) {
      Enable<MineExplosion>(*exp);
      Enable<kits::MinimapMarker>(*exp);
    }
  }
  if (gameMode == Mode::Survival) InstantiateEnemies(maxEnemies);
}

void EnemyManager::InstantiateEnemies(int value) {
  if (value < 1) return;
  if (enemyInsPoints.empty() || !enemyTemplate) {
    engine().log().Line("EnemyManager: no survival spawn points or enemy template; no enemy spawned");
    return;
  }
  for (int i = 0; i < value; ++i) {
    // The upper bound has to be exclusive, since the result indexes the list directly: four points
    // need 0 to 3.
    const int index = engine().random().Range(0, static_cast<int>(enemyInsPoints.size()));
    engine::GameObject* point = enemyInsPoints[static_cast<size_t>(index)].get();
    if (!point) {
      engine().log().Line("EnemyManager: survival spawn point " + std::to_string(index) + " is gone");
      // A lost point uses up its turn, so fewer than `value` enemies may appear.
      continue;
    }
    // Only the point's position is used; glm takes w first, so this quaternion is the identity
    // rotation.
    engine::GameObject& spawned =
        engine().Instantiate(*enemyTemplate, point->transform().position(), glm::quat(1, 0, 0, 0));
    WakeEnemy(spawned);
  }
}

void EnemyManager::EnemyDead(engine::GameObject& enemy) {
  if (gameMode != Mode::Normal) {
    RemoveFirst(activeEnemies, enemy);
    // With maxEnemies at 5, a death that leaves four listed spawns one, while a list still holding
    // five spawns none. InstantiateEnemies does not list the newcomer itself; entries are added by
    // EnemySpawned.
    if (static_cast<int>(activeEnemies.size()) < maxEnemies) InstantiateEnemies(1);
    return;
  }
  // Explosives report their end here too, so both lists are tried; the one that does not hold the
  // object stays unchanged.
  RemoveFirst(activeEnemies, enemy);
  RemoveFirst(activeExplosives, enemy);
  if (gameType == GameType::Hostage) {
    // Clearing the enemies does not complete a hostage level here; it only makes the key appear,
    // if one is set.
    if (activeEnemies.empty() && key) key->SetActive(true);
    return;
  }
  if (gameType != GameType::Killing) return;
  switch (killingType) {
    case KillingMode::enemies:
      if (activeEnemies.empty()) Complete(waitTimeForVictory);
      break;
    case KillingMode::both:
      // Whichever list empties last triggers the victory: with no enemies but one explosive left,
      // nothing happens until that explosive is gone.
      if (activeEnemies.empty() && activeExplosives.empty()) Complete(waitTimeForVictory);
      break;
    case KillingMode::explosives:
      if (activeEnemies.empty()) engine().log().Line("Finish explosive Mode");
      // Destroying every registered explosive is this mode's objective.
      if (activeExplosives.empty()) Complete(waitTimeForVictory);
      break;
  }
}
