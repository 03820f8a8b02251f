#pragma once
// The heads-up line naming the rifle in the player's hands and its rounds. The line is built
// only when what it says changes (another rifle, a round fired or loaded), not every frame.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

namespace fps {
class Player;
class Weapon;
}  // namespace fps

namespace content {

class WeaponReadout final : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

 protected:
  void Update() override;

 private:
  engine::Ref<fps::Player> player_;  // found once, found again when it is gone or hidden

  // What the line says now.
  bool written_ = false;
  const fps::Weapon* weapon_ = nullptr;
  std::string name_;
  int ammo_ = 0;
  int reserve_ = 0;
};

}  // namespace content
