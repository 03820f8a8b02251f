// Any bytes as the weapons file: either weapons that can be fired (a name, a positive fire
// interval, at least one round, a reload that takes no negative time) or ContentError.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "content/WeaponData.h"
#include "profile/ContentError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  content::WeaponsData weapons;
  try {
    weapons = content::ParseWeapons(text, "weapons.json");
  } catch (const ContentError& error) {
    FUZZ_CHECK(error.file() == "weapons.json");
    return 0;
  }
  FUZZ_CHECK(!weapons.weapons.empty());
  FUZZ_CHECK(std::isfinite(weapons.headMultiplier) && weapons.headMultiplier > 0);
  for (const content::WeaponData& weapon : weapons.weapons) {
    FUZZ_CHECK(!weapon.name.empty());
    FUZZ_CHECK(std::isfinite(weapon.play.fireInterval) && weapon.play.fireInterval > 0);
    FUZZ_CHECK(weapon.play.magazine >= 1);
    FUZZ_CHECK(weapon.reserve >= 0);
    FUZZ_CHECK(std::isfinite(weapon.reloadTime) && weapon.reloadTime >= 0);
    FUZZ_CHECK(std::isfinite(weapon.play.damage) && std::isfinite(weapon.play.range));
    FUZZ_CHECK(std::isfinite(weapon.play.spreadDegrees) && weapon.play.spreadDegrees >= 0);
  }
  return 0;
}
