/*
 * Frees a stuck arrow, making it a solid, falling body.
 */
#include "platform/fps/Arrow.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"

namespace fps {

void Arrow::Release() {
  gameObject().SetParent(nullptr);
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = false;
  if (auto* box = GetComponent<engine::BoxCollider>()) {
    box->isTrigger = false;
    // Comes after the trigger flag is cleared, and only for a collider in use.
    if (box->isActiveAndEnabled()) engine().physics().Moved(*box);
  }
  gameObject().tag = "Usable";
  falling = true;
}

}  // namespace fps
