#pragma once
// A bullet-hole decal handed out by the decal pool; goes back when released.

#include "platform/engine/Component.h"

namespace fps {

class ObjectPool;

class BulletMark final : public engine::Component {
 public:
  engine::Ref<ObjectPool> pool;  // set by the pool that handed it out

  // Back under the pool, hidden; destroyed when the pool is gone.
  void ReturnToPool();
};

}  // namespace fps
