#include "content/WeaponReadout.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/fps/Player.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"

namespace content {

const char* WeaponName(int weaponIndex) {
  static const char* const names[] = {"Marksman 308", "Scout carbine", "Longbow AX",
                                      "Whisper SD",   "Hailstorm",     "Thunder 50"};
  return weaponIndex >= 0 && weaponIndex < 6 ? names[weaponIndex] : "Rifle";
}

void WeaponReadout::Update() {
  if (!text) return;
  if (!player_ || !player_->gameObject().ReachedByWalk()) player_ = engine().FindFirstActive<fps::Player>();
  fps::Player* player = player_.get();
  fps::Weapon* weapon = player && player->weapons ? player->weapons->CurrentWeapon() : nullptr;
  text->text = weapon ? std::string("Weapon: ") + WeaponName(weapon->weaponIndex) + " " + std::to_string(weapon->ammo) +
                            "/" + std::to_string(weapon->reserveAmmo)
                      : std::string("Weapon: none");
}

}  // namespace content
