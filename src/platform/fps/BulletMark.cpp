/*
 * Hands a decal back to its pool, or destroys it without one.
 */
#include "platform/fps/BulletMark.h"

#include "platform/engine/Engine.h"
#include "platform/fps/ObjectPool.h"

namespace fps {

void BulletMark::ReturnToPool() {
  if (pool) {
    pool->Return(gameObject());
  } else {
    engine().Destroy(gameObject());
  }
}

}  // namespace fps
