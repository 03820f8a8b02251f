#pragma once
// The registry of the chosen level's live enemies and explosives: wakes them when the
// mission starts, keeps a survival level populated, and decides from each death report
// whether the level's game type is won.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

class EnemyManager : public engine::Component {
 public:
  // Level data stores the numbers.
  enum class Mode { Normal = 0, Survival = 1 };
  enum class GameType { Killing = 0, Hostage = 1 };
  enum class KillingMode { enemies = 0, explosives = 1, both = 2 };

  Mode gameMode = Mode::Normal;             // survival refills instead of ending
  GameType gameType = GameType::Killing;    // win rule of a normal level
  engine::Ref<engine::GameObject> key;      // a hostage level's key, hidden until revealed
  engine::Ref<engine::GameObject> hostage;  // the captive; carries a minimap marker
  KillingMode killingType = KillingMode::enemies;
  float waitTimeForVictory = 5.0f;  // seconds handed to the completion call
  // Registered live objects in registration order; references only, duplicates allowed.
  std::vector<engine::Ref<engine::GameObject>> activeEnemies;
  std::vector<engine::Ref<engine::GameObject>> activeExplosives;
  engine::TemplateRef enemyTemplate;                            // spawned in survival levels
  std::vector<engine::Ref<engine::GameObject>> enemyInsPoints;  // survival spawn points (their transforms)
  int maxEnemies = 0;                                           // survival population target

  static engine::Ref<EnemyManager> instance;  // the last manager created

  void EnemySpawned(engine::GameObject& enemy);
  void ExplosiveSpawned(engine::GameObject& exp);
  // The one death report, from enemies, explosives and mines.
  void EnemyDead(engine::GameObject& enemy);
  void ActivateAllEnemies();
  void InstantiateEnemies(int value);

 protected:
  void Awake() override;
};
