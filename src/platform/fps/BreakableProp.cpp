/*
 * Wears a prop down and breaks it once.
 */
#include "platform/fps/BreakableProp.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace fps {

void BreakableProp::ApplyDamage(float amount) {
  if (broken || !(amount > 0.0f)) return;
  hitPoints = std::max(0.0f, hitPoints - amount);
  if (hitPoints > 0.0f) return;
  // Set before onBreak, so damage dealt by a listener cannot break it again.
  broken = true;
  onBreak.Invoke();
  if (destroyOnBreak) {
    engine().Destroy(gameObject());
  } else {
    gameObject().SetActive(false);
  }
}

}  // namespace fps
