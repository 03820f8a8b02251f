#pragma once
// The heads-up line naming the rifle in the player's hands and its rounds.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

namespace fps {
class Player;
}

namespace content {

class WeaponReadout final : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

 protected:
  void Update() override;

 private:
  engine::Ref<fps::Player> player_;  // found once, found again when it is gone or hidden
};

}  // namespace content
