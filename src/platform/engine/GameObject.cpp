#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : name(std::move(name)), engine_(engine), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
  // Children and components go before the object itself, each once.
  children_.clear();
  components_.clear();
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
  const bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) engine_.Deactivate(*this);
  if (!wasActive && nowActive) engine_.Activate(*this);
}

GameObject& GameObject::CreateChild(std::string childName) {
  children_.push_back(std::make_unique<GameObject>(engine_, *scene_, std::move(childName)));
  GameObject& child = *children_.back();
  child.parent_ = this;
  engine_.ObjectCreated(child);
  return child;
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  for (GameObject* at = newParent; at; at = at->parent_)
    if (at == this) return;  // never under itself
  const glm::vec3 worldPosition = transform_.position();
  const glm::quat worldRotation = transform_.rotation();
  const bool wasActive = activeInHierarchy();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    if (&newParent->scene() != scene_) MoveToScene(newParent->scene());
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  parent_ = newParent;
  transform_.SetPosition(worldPosition);
  transform_.SetRotation(worldRotation);

  const bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) engine_.Deactivate(*this);
  if (!wasActive && nowActive) engine_.Activate(*this);
}

void GameObject::Adopt(std::unique_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  engine_.ComponentAdded(*components_.back());
}

bool GameObject::IsGone(const Component& component) { return component.destroyed_; }

void GameObject::MoveToScene(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_) child->MoveToScene(scene);
}

}  // namespace engine
