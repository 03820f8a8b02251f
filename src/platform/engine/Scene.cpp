/*
 * Creates root objects in a scene and finds objects by name through the trees below them.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName) {
  GameObject::Append(roots_, std::make_unique<GameObject>(engine_, *this, std::move(objectName)));
  GameObject& created = *roots_.back();
  // The engine is told only once the object is in the roots.
  engine_.ObjectCreated(created);
  return created;
}

namespace {
// An object is tested before its children, and a whole branch before the next sibling, so a deep
// match under the first child beats a shallow one under the second.
GameObject* FindIn(GameObject& at, std::string_view name) {
  if (at.name == name) return &at;
  for (const auto& child : at.children())
    if (auto* hit = FindIn(*child, name)) return hit;
  return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view objectName) const {
  for (const auto& root : roots_)
    if (auto* hit = FindIn(*root, objectName)) return hit;
  return nullptr;
}

}  // namespace engine
