/*
 * Polls the selected gun every frame and writes the line only when it differs; an index outside
 * `names` empties it.
 */
#include "content/EquippedWeapon.h"

#include "profile/PlayerRecordsManager.h"

namespace content {

void EquippedWeapon::Update() {
  if (!text) return;
  const int chosen = PlayerRecordsManager::GetCurrentlySelectedGun();
  std::string shown;
  if (chosen >= 0 && chosen < static_cast<int>(names.size())) shown = "Equipped: " + names[static_cast<size_t>(chosen)];
  if (text->text != shown) text->text = std::move(shown);
}

}  // namespace content
