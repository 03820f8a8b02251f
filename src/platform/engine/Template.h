#pragma once
// A template: a named recipe that builds an object tree, as an authored prefab would.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;  // fills the root: components, children
  glm::vec3 position{0.0f};                     // the template's own pose
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

using TemplateRef = std::shared_ptr<const Template>;

class TemplateLibrary {
 public:
  TemplateRef Add(Template recipe);
  TemplateRef Find(const std::string& name) const;  // empty when there is none

 private:
  std::map<std::string, TemplateRef, std::less<>> templates_;
};

}  // namespace engine
