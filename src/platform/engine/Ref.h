#pragma once
// Weak handles to scene objects and components: a Ref reads as empty once the thing it
// names has been destroyed (at the end of the frame that asked for it), so lists of scene
// objects and static instance fields never dangle.

#include <memory>

namespace engine {

// Base of everything a Ref can name. The life token lives exactly as long as the object.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::shared_ptr<char>& lifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    if (object) life_ = static_cast<const Object*>(object)->lifeToken();
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_.expired() ? nullptr : object_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }

 private:
  T* object_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
