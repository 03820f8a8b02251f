#include "platform/fps/EnemyAI.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Player.h"

namespace fps {

void EnemyAI::Update() {
  if (!target)
    if (auto* player = engine().FindFirstActive<Player>()) target = player->gameObject();
  if (!target || !target->activeInHierarchy()) return;
  const glm::vec3 here = transform().position();
  glm::vec3 toPlayer = target->transform().position() - here;
  toPlayer.y = 0.0f;  // characters walk on the ground
  const float distance = glm::length(toPlayer);
  if (distance <= 1e-4f) return;
  const glm::vec3 heading = toPlayer / distance;
  transform().SetRotation(glm::quatLookAt(-heading, glm::vec3(0.0f, 1.0f, 0.0f)));
  const float step = std::min(moveSpeed * engine().time().deltaTime, distance - stoppingDistance);
  if (step <= 0.0f) return;
  transform().SetPosition(here + heading * step);
  for (auto* collider : gameObject().GetComponentsInChildren<engine::Collider>())
    if (collider->isActiveAndEnabled()) engine().physics().Moved(*collider);
}

}  // namespace fps
