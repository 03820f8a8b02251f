#pragma once
// A pool of reusable objects (bullet holes) kept as hidden children of the pool's object.

#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

namespace fps {

class ObjectPool final : public engine::Component {
 public:
  engine::TemplateRef prefab;  // what the pool makes when it has nothing hidden to hand out
  int maxObjects = 32;         // beyond this the oldest handed-out object is reused

  // A hidden pooled object, or a new one, shown and moved under the scene root.
  engine::GameObject* Take();
  // Moves the object back under the pool and hides it.
  void Return(engine::GameObject& object);

 private:
  std::vector<engine::Ref<engine::GameObject>> handedOut_;
};

}  // namespace fps
