#pragma once
// How the host's mission probe reaches the running mission: through the controller's and
// the enemy manager's single instances, and their registries of live objects.

#include <vector>

#include "mission/EnemyManager.h"
#include "mission/GameStateManager.h"
#include "mission/MineExplosion.h"
#include "platform/engine/GameObject.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/EnemyAI.h"

namespace app::reach {

inline GameStateManager* Mission() { return GameStateManager::instance.get(); }
inline EnemyManager* Enemies() { return EnemyManager::instance.get(); }

// A mission is on once its level has announced itself to the controller.
inline bool InMission() { return Mission() && Mission()->currentActiveLevel && Enemies(); }

inline bool Started() { return InMission() && Mission()->gameplayScreen && Mission()->gameplayScreen->activeSelf(); }

inline std::vector<engine::GameObject*> Live(const std::vector<engine::Ref<engine::GameObject>>& list) {
  std::vector<engine::GameObject*> live;
  for (const auto& ref : list)
    if (ref) live.push_back(ref.get());
  return live;
}

// The registered mines, in registration order (a mine's detection volume is not one).
inline std::vector<engine::GameObject*> Mines() {
  std::vector<engine::GameObject*> mines;
  for (auto* object : Live(Enemies()->activeExplosives))
    if (auto* mine = object->GetComponent<MineExplosion>(); mine && !mine->isRadiusCollider) mines.push_back(object);
  return mines;
}

// The registered explosives that are not mines, in registration order.
inline std::vector<engine::GameObject*> Barrels() {
  std::vector<engine::GameObject*> barrels;
  for (auto* object : Live(Enemies()->activeExplosives))
    if (!object->GetComponent<MineExplosion>()) barrels.push_back(object);
  return barrels;
}

// The guards still standing, in registration order, each with its number for the mission.
inline std::vector<fps::EnemyAI*> StandingGuards() {
  std::vector<fps::EnemyAI*> guards;
  for (auto* enemy : Live(Enemies()->activeEnemies)) {
    auto* receiver = enemy->GetComponent<fps::CharacterDamageReceiver>();
    if (receiver && receiver->dead) continue;
    if (auto* ai = enemy->GetComponent<fps::EnemyAI>(); ai && ai->number() > 0) guards.push_back(ai);
  }
  return guards;
}

}  // namespace app::reach
