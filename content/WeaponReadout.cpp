/*
 * Each frame the current weapon's name and counts are compared with the copies behind the last
 * written line, and the text is rebuilt only on a difference.
 */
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
  // Without written_, a start with no weapon would match the initial null weapon_ and the text
  // would never be set.
  if (written_ && weapon == weapon_ &&
      (!weapon || (weapon->ammo == ammo_ && weapon->reserveAmmo == reserve_ && weapon->displayName == name_)))
    return;
  written_ = true;
  weapon_ = weapon;
  if (!weapon) {
    text->text = "Weapon: none";
    return;
  }
  name_ = weapon->displayName;
  ammo_ = weapon->ammo;
  reserve_ = weapon->reserveAmmo;
  text->text = "Weapon: " + name_ + " " + std::to_string(ammo_) + "/" + std::to_string(reserve_);
}

}  // namespace content
