#include "platform/fps/PlayerMovement.h"

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"

namespace fps {

void PlayerMovement::WalkTo(const glm::vec3& point) { destination = point; }

void PlayerMovement::Stop() { destination.reset(); }

void PlayerMovement::Teleport(const glm::vec3& point) {
  destination.reset();
  transform().SetPosition(point);
  Moved();
}

void PlayerMovement::Update() {
  if (!destination) return;
  const glm::vec3 here = transform().position();
  const glm::vec3 toGo = *destination - here;
  const float distance = glm::length(toGo);
  const float step = walkSpeed * engine().time().deltaTime;
  if (distance <= step) {
    transform().SetPosition(*destination);
    destination.reset();
  } else if (step > 0.0f) {
    transform().SetPosition(here + toGo * (step / distance));
  } else {
    return;
  }
  Moved();
}

// Colliders below the rig follow the transform; the physics is told so triggers see it.
void PlayerMovement::Moved() {
  for (auto* collider : gameObject().GetComponentsInChildren<engine::Collider>())
    if (collider->isActiveAndEnabled()) engine().physics().Moved(*collider);
}

}  // namespace fps
