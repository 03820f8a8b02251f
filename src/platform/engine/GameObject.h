#pragma once
// A scene object: name, tag, layer, own and hierarchy active state, a transform, the
// components it owns and the children it owns. Objects belong to their scene; anyone
// else holds a Ref.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Showing runs created and enabled hooks below this object, hiding the disabled hooks,
  // parents before children and components in the order they were added.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
  GameObject& CreateChild(std::string childName);
  // Moves this object under another parent (nullptr: the scene root), keeping its world pose.
  void SetParent(GameObject* newParent);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Adopt(std::move(owned));
    return component;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* hit = dynamic_cast<T*>(c.get()); hit && !IsGone(*c)) return hit;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* hit = dynamic_cast<T*>(c.get()); hit && !IsGone(*c)) found.push_back(hit);
    return found;
  }
  // This object first, then its children depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* hit = GetComponent<T>()) return hit;
    for (const auto& child : children_)
      if (auto* hit = child->GetComponentInChildren<T>(includeInactive)) return hit;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  // This object first, then its parents upwards.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->parent_)
      if (auto* hit = at->GetComponent<T>()) return hit;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  bool IsMarkedForDestroy() const { return markedForDestroy_; }

 private:
  friend class Engine;
  friend class Scene;

  void Adopt(std::unique_ptr<Component> component);
  void MoveToScene(Scene& scene);
  static bool IsGone(const Component& component);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* hit : GetComponents<T>()) found.push_back(hit);
    for (const auto& child : children_) child->CollectInChildren<T>(found, includeInactive);
  }

  Engine& engine_;
  Scene* scene_;
  Transform transform_;
  bool activeSelf_ = true;
  bool markedForDestroy_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides an authored object, when it is still there: the everyday step of every screen.
inline void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace engine
