#pragma once
// Position and rotation of a scene object, local to its parent (world for a root). Writing
// either tells the physics once that the object moved, so colliders that stay put cost it
// nothing.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

// A local position or rotation: read it as the value itself; a whole write (or +=, -=, *=)
// marks the transform as moved. Writing one component (`.x = …`) is not seen: write the value.
template <class V>
class LocalValue : public V {
 public:
  LocalValue(Transform& owner, const V& value) : V(value), owner_(&owner) {}
  LocalValue(const LocalValue&) = delete;
  LocalValue& operator=(const LocalValue& other) {
    if (this == &other) return *this;
    return *this = static_cast<const V&>(other);
  }
  LocalValue& operator=(const V& value);
  template <class U>
  LocalValue& operator+=(const U& value) {
    return *this = static_cast<const V&>(*this) + value;
  }
  template <class U>
  LocalValue& operator-=(const U& value) {
    return *this = static_cast<const V&>(*this) - value;
  }
  template <class U>
  LocalValue& operator*=(const U& value) {
    return *this = static_cast<const V&>(*this) * value;
  }

 private:
  Transform* owner_;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  LocalValue<glm::vec3> localPosition{*this, glm::vec3(0.0f)};
  LocalValue<glm::quat> localRotation{*this, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};

  glm::vec3 position() const;
  glm::quat rotation() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);

  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

 private:
  template <class V>
  friend class LocalValue;
  friend class GameObject;
  friend class PhysicsWorld;

  void Moved();

  GameObject& owner_;
  bool moved_ = false;  // told the physics since it last posed this object's colliders
};

template <class V>
LocalValue<V>& LocalValue<V>::operator=(const V& value) {
  V::operator=(value);
  owner_->Moved();
  return *this;
}

}  // namespace engine
