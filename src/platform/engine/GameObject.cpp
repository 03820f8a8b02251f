/*
 * Maintains the tree of scene objects: an object is owned by its parent's child list or its
 * scene's roots, and siblingIndex_ mirrors its place there. Detach and Append edit those lists and
 * keep the numbers right, and ComesBefore relies on them to order two objects without walking the
 * scene. Changes that can alter visibility compare the active state before and after, then let the
 * engine run the hooks once the tree is settled.
 */
#include "platform/engine/GameObject.h"

#include <cstddef>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"

namespace engine {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : name(std::move(name)), engine_(engine), index_(&engine.index_), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
  // Children and components go before the object itself, each once.
  children_.clear();
  // Cleared by hand because members are destroyed in reverse order of declaration, which would
  // take components_ before children_, and both after the physics call below.
  components_.clear();
  if (transform_.moved_) engine_.physics().ObjectGone(*this);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* at = this; at; at = at->parent_)
    if (!at->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  // Under a hidden parent both answers are false, so only activeSelf_ changes and no hooks run.
  const bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) engine_.Deactivate(*this);
  if (!wasActive && nowActive) engine_.Activate(*this);
}

bool GameObject::ReachedByWalk() const {
  for (const GameObject* at = this; at; at = at->parent_)
    if (!at->activeSelf_ || at->markedForDestroy_) return false;
  return true;
}

namespace {
int Depth(const GameObject& object) {
  int depth = 0;
  for (const GameObject* at = object.parent(); at; at = at->parent()) ++depth;
  return depth;
}
}  // namespace

bool GameObject::ComesBefore(const GameObject& other) const {
  if (this == &other) return false;
  if (scene_ != other.scene_) return scene_->walkRank_ < other.scene_->walkRank_;
  const GameObject* a = this;
  const GameObject* b = &other;
  const int ownDepth = Depth(*a);
  const int otherDepth = Depth(*b);
  // The deeper object climbs to the other's level: from depth 3 against 1, two steps up.
  for (int d = ownDepth; d > otherDepth; --d) a = a->parent_;
  for (int d = otherDepth; d > ownDepth; --d) b = b->parent_;
  if (a == b) return ownDepth < otherDepth;  // one holds the other: the holder comes first
  // Climbs in step until both have the same parent; two roots share a null one, so the loop ends
  // there at the latest.
  while (a->parent_ != b->parent_) {
    a = a->parent_;
    b = b->parent_;
  }
  return a->siblingIndex_ < b->siblingIndex_;
}

std::unique_ptr<GameObject> GameObject::Detach(std::vector<std::unique_ptr<GameObject>>& siblings, GameObject& object) {
  // The stored index is tried first, and the list searched only if it doesn't match. Removing B
  // from [A, B, C] renumbers C from 2 to 1. The caller becomes the owner, so dropping the result
  // deletes the object.
  auto at = static_cast<size_t>(object.siblingIndex_);
  if (at >= siblings.size() || siblings[at].get() != &object) {
    at = 0;
    while (at < siblings.size() && siblings[at].get() != &object) ++at;
    if (at == siblings.size()) return nullptr;
  }
  std::unique_ptr<GameObject> owned = std::move(siblings[at]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
  for (size_t i = at; i < siblings.size(); ++i) siblings[i]->siblingIndex_ = static_cast<int>(i);
  return owned;
}

void GameObject::Append(std::vector<std::unique_ptr<GameObject>>& siblings, std::unique_ptr<GameObject> object) {
  object->siblingIndex_ = static_cast<int>(siblings.size());
  siblings.push_back(std::move(object));
}

GameObject& GameObject::CreateChild(std::string childName) {
  Append(children_, std::make_unique<GameObject>(engine_, *scene_, std::move(childName)));
  GameObject& child = *children_.back();
  child.parent_ = this;
  engine_.ObjectCreated(child);
  return child;
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  for (GameObject* at = newParent; at; at = at->parent_)
    if (at == this) return;  // never under itself
  // World pose and active state depend on the parents, so they are read before the links change.
  const glm::vec3 worldPosition = transform_.position();
  const glm::quat worldRotation = transform_.rotation();
  const bool wasActive = activeInHierarchy();

  std::unique_ptr<GameObject> self = Detach(parent_ ? parent_->children_ : scene_->roots_, *this);
  if (newParent) {
    Append(newParent->children_, std::move(self));
    if (&newParent->scene() != scene_) MoveToScene(newParent->scene());
  } else {
    Append(scene_->roots_, std::move(self));
  }
  parent_ = newParent;
  index_->Reordered();
  transform_.SetPosition(worldPosition);
  transform_.SetRotation(worldRotation);

  const bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) engine_.Deactivate(*this);
  if (!wasActive && nowActive) engine_.Activate(*this);
}

void GameObject::Adopt(std::unique_ptr<Component> component, TypeId type) {
  component->owner_ = this;
  component->typeId_ = type;
  index_->Added(*component);
  components_.push_back(std::move(component));
  // Last, because it may run Awake, which can already look this component up through the index and
  // components_.
  engine_.ComponentAdded(*components_.back());
}

void GameObject::MoveToScene(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_) child->MoveToScene(scene);
}

}  // namespace engine
