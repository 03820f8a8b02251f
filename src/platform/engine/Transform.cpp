#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->position() + p->rotation() * localPosition : localPosition;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  localPosition = p ? glm::inverse(p->rotation()) * (world - p->position()) : world;
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

}  // namespace engine
