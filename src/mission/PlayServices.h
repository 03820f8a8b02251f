#pragma once
// The game-services object: one instance for the whole run, kept across scene loads. The game
// has no online services behind it.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PlayServices : public engine::Component {
 public:
  static engine::Ref<PlayServices> instance;  // the one surviving instance

 protected:
  void Awake() override;
};
