/*
 * Releases the prop once; dropped stays false without a rigid body, so later hits try again.
 */
#include "platform/fps/DropOnHit.h"

namespace fps {

void DropOnHit::ApplyDamage(float) {
  if (dropped) return;
  engine::Rigidbody* rigid = body ? body.get() : GetComponent<engine::Rigidbody>();
  if (!rigid) return;
  dropped = true;
  rigid->isKinematic = false;
  rigid->useGravity = true;
}

}  // namespace fps
