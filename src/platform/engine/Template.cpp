/*
 * Keeps shared, immutable recipes by name for later lookup.
 */
#include "platform/engine/Template.h"

namespace engine {

TemplateRef TemplateLibrary::Add(Template recipe) {
  auto shared = std::make_shared<const Template>(std::move(recipe));
  // A repeated name replaces the entry; references already handed out keep the old recipe alive.
  templates_.insert_or_assign(shared->name, shared);
  return shared;
}

TemplateRef TemplateLibrary::Find(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second;
}

}  // namespace engine
