#pragma once
// A scene object: name, tag, layer, own and hierarchy active state, a transform, the
// components it owns and the children it owns. Objects belong to their scene; anyone
// else holds a Ref.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/ComponentIndex.h"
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
    Adopt(std::move(owned), TypeIdOf<T>());
    return component;
  }

  // Component queries match a class and everything derived from it, in the order the
  // components were added; destroyed ones are never found.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!IsGone(*c) && index_->Is<T>(*c)) return KindOf<T>::Cast(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectOwn<T>(found);
    return found;
  }
  // This object first, then its children depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!index_->AnyLive<T>()) return nullptr;
    return FirstInChildren<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    if (index_->AnyLive<T>()) CollectInChildren<T>(found, includeInactive);
    return found;
  }
  // This object first, then its parents upwards.
  template <class T>
  T* GetComponentInParent() const {
    if (!index_->AnyLive<T>()) return nullptr;
    for (const GameObject* at = this; at; at = at->parent_)
      if (auto* hit = at->GetComponent<T>()) return hit;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  bool IsMarkedForDestroy() const { return markedForDestroy_; }
  // Active in the hierarchy and nothing above it marked for destruction: what a walk of the
  // scene visits.
  bool ReachedByWalk() const;
  // Whether this object comes before `other` in a walk of the loaded scenes (parents before
  // children, siblings in order, the active scene before the objects kept across loads).
  bool ComesBefore(const GameObject& other) const;
  ComponentIndex& index() const { return *index_; }

 private:
  friend class Engine;
  friend class Scene;

  void Adopt(std::unique_ptr<Component> component, TypeId type);
  void MoveToScene(Scene& scene);
  template <class C>
  static bool IsGone(const C& component) {
    return component.destroyed_;
  }
  // Takes `object` out of `siblings` and renumbers the ones after it.
  static std::unique_ptr<GameObject> Detach(std::vector<std::unique_ptr<GameObject>>& siblings, GameObject& object);
  static void Append(std::vector<std::unique_ptr<GameObject>>& siblings, std::unique_ptr<GameObject> object);
  template <class T>
  void CollectOwn(std::vector<T*>& found) const {
    for (const auto& c : components_)
      if (!IsGone(*c) && index_->Is<T>(*c)) found.push_back(KindOf<T>::Cast(c.get()));
  }
  // Below an object known to be reached, a child is active in the hierarchy when it is active itself.
  template <class T>
  T* FirstInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    return FirstBelow<T>(includeInactive);
  }
  template <class T>
  T* FirstBelow(bool includeInactive) const {
    if (auto* hit = GetComponent<T>()) return hit;
    for (const auto& child : children_)
      if (includeInactive || child->activeSelf_)
        if (auto* hit = child->FirstBelow<T>(includeInactive)) return hit;
    return nullptr;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    CollectBelow<T>(found, includeInactive);
  }
  template <class T>
  void CollectBelow(std::vector<T*>& found, bool includeInactive) const {
    CollectOwn<T>(found);
    for (const auto& child : children_)
      if (includeInactive || child->activeSelf_) child->CollectBelow<T>(found, includeInactive);
  }

  Engine& engine_;
  ComponentIndex* index_;
  Scene* scene_;
  Transform transform_;
  bool activeSelf_ = true;
  bool markedForDestroy_ = false;
  GameObject* parent_ = nullptr;
  int siblingIndex_ = 0;  // place among the parent's children (or the scene's roots)
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides an authored object, when it is still there: the everyday step of every screen.
inline void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace engine
