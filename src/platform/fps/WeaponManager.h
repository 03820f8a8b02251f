#pragma once
// The rig's weapons. `weaponOrder` holds catalogue weapon i at position i + 1 (position 0
// is the empty hand). On its first frame the manager reads the stored weapon index, makes
// position index + 1 the first weapon and carries two positions: that one and position 1,
// or position 2 when the index is 0. The first weapon is put in hand.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace fps {

class Weapon;

class WeaponManager final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> weaponOrder;
  std::string selectedWeaponKey = "CurrentlySelectedGun";  // store key of the chosen weapon

  int firstWeapon = 0;            // position taken as the first weapon; 0 before Start
  int currentWeaponPosition = 0;  // position in hand; 0: empty hand
  std::vector<bool> carried;      // per position of weaponOrder

  // Puts a carried position in hand (the others are hidden); false when not carried.
  bool SelectWeapon(int position);
  // The carried position that is not the first weapon; 0 when only one is carried.
  int SecondWeapon() const;
  // Puts the other carried weapon in hand; false when there is none.
  bool SwitchWeapon();
  Weapon* CurrentWeapon() const;

 protected:
  void Start() override;
};

}  // namespace fps
