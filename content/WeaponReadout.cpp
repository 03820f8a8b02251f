#include "content/WeaponReadout.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/fps/Player.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"

namespace content {

void WeaponReadout::Update() {
  if (!text) return;
  if (!player_ || !player_->gameObject().ReachedByWalk()) player_ = engine().FindFirstActive<fps::Player>();
  fps::Player* player = player_.get();
  fps::Weapon* weapon = player && player->weapons ? player->weapons->CurrentWeapon() : nullptr;
  text->text = weapon ? std::string("Weapon: ") + weapon->displayName + " " + std::to_string(weapon->ammo) + "/" +
                            std::to_string(weapon->reserveAmmo)
                      : std::string("Weapon: none");
}

}  // namespace content
