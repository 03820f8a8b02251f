/*
 * Decides which entries of `weaponOrder` the player carries and which one is active. Position 0
 * stands for empty hands, so a stored index n means position n + 1. Start marks up to two weapons
 * as carried, and SwitchWeapon goes back and forth between them through SelectWeapon, which
 * refuses whatever is not carried.
 */
#include "platform/fps/WeaponManager.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/fps/Weapon.h"

namespace fps {

void WeaponManager::Start() {
  const int count = static_cast<int>(weaponOrder.size());
  carried.assign(weaponOrder.size(), false);
  int selected = engine().store().GetInt(selectedWeaponKey).value_or(0);
  // With 4 entries the stored index may be 0 to 2, since entry 0 is no weapon.
  if (selected < 0 || selected >= count - 1) {  // no `selected + 1`: a stored INT_MAX would overflow
    // A stale or foreign index must not leave the player empty-handed.
    engine().log().Line("Stored weapon " + std::to_string(selected) +
                        " is not in the player's weapon list; starting with weapon 0");
    selected = 0;
  }
  if (count < 2) {
    engine().log().Line("The player's weapon list holds no weapons");
    SelectWeapon(0);
    return;
  }
  firstWeapon = selected + 1;
  carried[static_cast<size_t>(firstWeapon)] = true;
  // The second weapon is the lowest position not already taken: stored 0 gives positions 1 and 2,
  // stored 2 gives 3 and 1.
  const int second = selected == 0 ? 2 : 1;
  if (second < count) carried[static_cast<size_t>(second)] = true;
  SelectWeapon(firstWeapon);
}

// A refused position returns false and leaves the current weapon as it was.
bool WeaponManager::SelectWeapon(int position) {
  const int count = static_cast<int>(weaponOrder.size());
  if (position < 0 || position >= count) return false;
  if (position != 0 && (static_cast<size_t>(position) >= carried.size() || !carried[static_cast<size_t>(position)]))
    return false;
  currentWeaponPosition = position;
  // Runs over the whole list, so at most the chosen entry stays active.
  for (int i = 0; i < count; ++i)
    if (auto* weapon = weaponOrder[static_cast<size_t>(i)].get()) weapon->SetActive(i == position);
  return true;
}

// Returns 0 when there is no second weapon, which SwitchWeapon takes as nothing to switch to.
int WeaponManager::SecondWeapon() const {
  for (size_t i = 1; i < carried.size(); ++i)
    if (carried[i] && static_cast<int>(i) != firstWeapon) return static_cast<int>(i);
  return 0;
}

bool WeaponManager::SwitchWeapon() {
  const int second = SecondWeapon();
  if (second == 0) return false;
  // From empty hands this brings up the first weapon.
  return SelectWeapon(currentWeaponPosition == firstWeapon ? second : firstWeapon);
}

Weapon* WeaponManager::CurrentWeapon() const {
  if (currentWeaponPosition <= 0 || currentWeaponPosition >= static_cast<int>(weaponOrder.size())) return nullptr;
  auto* object = weaponOrder[static_cast<size_t>(currentWeaponPosition)].get();
  return object ? object->GetComponent<Weapon>() : nullptr;
}

}  // namespace fps
