#pragma once
// An arrow stuck in something. Released when what it is stuck in goes away.

#include "platform/engine/Component.h"

namespace fps {

class Arrow final : public engine::Component {
 public:
  bool falling = false;

  // Detach to the scene root, rigid body non-kinematic, box collider solid, tag "Usable",
  // marked as falling.
  void Release();
};

}  // namespace fps
