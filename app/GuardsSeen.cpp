// What the window draws of each guard: his action from his awareness, his shots and his hurt.

#include "GameProbes.h"
#include "MissionReach.h"
#include "mission/EnemyManager.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/EnemyAttack.h"

namespace app {

std::vector<GuardSeen> GameMissionProbe::Guards() const {
  using reach::Enemies;
  using reach::Live;
  std::vector<GuardSeen> guards;
  if (!Enemies()) return guards;
  for (engine::GameObject* enemy : Live(Enemies()->activeEnemies)) {
    GuardSeen seen;
    seen.body = enemy;
    if (const auto* body = enemy->GetComponent<fps::CharacterDamageReceiver>()) {
      seen.hitPoints = body->hitPoints;
      seen.dead = body->dead;
    }
    if (const auto* attack = enemy->GetComponent<fps::EnemyAttack>()) seen.shotsFired = attack->shotsFired;
    if (const auto* ai = enemy->GetComponent<fps::EnemyAI>()) {
      using State = fps::EnemyAI::State;
      switch (ai->state()) {
        case State::Guarding: seen.action = GuardSeen::Action::Idle; break;
        case State::TakingCover:
        case State::Advancing:
        case State::Searching: seen.action = GuardSeen::Action::Run; break;
        // A guard in cover still stands: his head is hit where it stands, so he is drawn there.
        case State::Suspicious:
        case State::Noticing:
        case State::InCover:
        case State::Holding: seen.action = GuardSeen::Action::Aim; break;
      }
    }
    guards.push_back(seen);
  }
  return guards;
}

}  // namespace app
