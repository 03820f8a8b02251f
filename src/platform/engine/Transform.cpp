/*
 * Converts poses between local and world space by recursing up the parent chain, with rotation and
 * translation but no scale.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  const glm::vec3& local = localPosition;
  return p ? p->position() + p->rotation() * local : local;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  const glm::quat& local = localRotation;
  return p ? p->rotation() * local : local;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  // Undoes position(): under an unrotated parent at (5,0,0), world (7,0,0) is stored as local
  // (2,0,0). The assignment itself calls Moved().
  localPosition = p ? glm::inverse(p->rotation()) * (world - p->position()) : world;
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

void Transform::Moved() {
  if (moved_) return;
  // Set before the call, so a write made during it returns at once.
  moved_ = true;
  owner_.engine().physics().TransformMoved(owner_);
}

}  // namespace engine
