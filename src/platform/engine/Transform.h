#pragma once
// Position and rotation of a scene object, local to its parent (world for a root).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};

  glm::vec3 position() const;
  glm::quat rotation() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);

  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

 private:
  GameObject& owner_;
};

}  // namespace engine
