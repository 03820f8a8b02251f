/*
 * Deactivates its own object, or just its animator if it has one.
 */
#include "mission/HideSceneObject.h"

#include "platform/engine/Animator.h"

void HideSceneObject::HideThis() { gameObject().SetActive(false); }

void HideSceneObject::HideAnimator() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
}
