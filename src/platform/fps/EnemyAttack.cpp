#include "platform/fps/EnemyAttack.h"

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/fps/Player.h"

namespace fps {

void EnemyAttack::OnEnable() { cooldown_ = attackInterval; }

void EnemyAttack::Update() {
  if (!target)
    if (auto* player = engine().FindFirstActive<Player>()) target = player->gameObject();
  if (!target || !target->activeInHierarchy()) return;
  const float distance = glm::length(target->transform().position() - transform().position());
  if (distance > range) {
    cooldown_ = attackInterval;  // each approach winds up anew
    return;
  }
  cooldown_ -= engine().time().deltaTime;
  if (cooldown_ > 0.0f) return;
  cooldown_ += attackInterval;
  if (auto* player = target->GetComponent<Player>()) {
    ++attacksMade;
    player->ApplyDamage(damage, melee);
  }
}

}  // namespace fps
