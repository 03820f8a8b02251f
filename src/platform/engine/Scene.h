#pragma once
// A loaded scene: the root objects it owns, its name and build index.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isUnloading() const { return unloading_; }
  Engine& engine() const { return engine_; }

  GameObject& CreateObject(std::string objectName);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // The first object of that name, depth first; hidden ones included.
  GameObject* Find(std::string_view objectName) const;

 private:
  friend class Engine;
  friend class GameObject;

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool unloading_ = false;
  int walkRank_ = 0;  // walks visit scenes of lower rank first
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
