/*
 * Lends out objects and takes them back: an inactive child is free, and `handedOut_` lists the
 * lent ones, oldest first. `Take` tries a free child, then the oldest lent object once
 * `maxObjects` are out, then a new instance.
 */
#include "platform/fps/ObjectPool.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/fps/BulletMark.h"

namespace fps {

engine::GameObject* ObjectPool::Take() {
  // Lent objects destroyed elsewhere must go first, or they would count towards `maxObjects` and
  // could be picked as the oldest.
  std::erase_if(handedOut_, [](const engine::Ref<engine::GameObject>& o) { return !o; });
  engine::GameObject* object = nullptr;
  for (int i = 0; i < gameObject().childCount() && !object; ++i)
    if (!gameObject().GetChild(i).activeSelf()) object = &gameObject().GetChild(i);
  if (!object && static_cast<int>(handedOut_.size()) >= maxObjects && !handedOut_.empty()) {
    object = handedOut_.front().get();  // the oldest hole goes first
    handedOut_.erase(handedOut_.begin());
  }
  if (!object) {
    // Without a prefab the caller gets null and has to cope with it.
    if (!prefab) return nullptr;
    object = &engine().Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  auto* mark = object->GetComponent<BulletMark>();
  if (!mark) mark = &object->AddComponent<BulletMark>();
  mark->pool = this;
  object->SetParent(nullptr);
  object->SetActive(true);
  // A reused object was taken off the front, so adding it at the back keeps the list in order of
  // age.
  handedOut_.push_back(*object);
  return object;
}

void ObjectPool::Return(engine::GameObject& object) {
  std::erase_if(handedOut_, [&](const engine::Ref<engine::GameObject>& o) { return !o || o.get() == &object; });
  object.SetParent(&gameObject());
  object.SetActive(false);
}

}  // namespace fps
