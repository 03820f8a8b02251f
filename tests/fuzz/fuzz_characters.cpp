// Any bytes as the characters file: either characters who can spawn (a name, some health,
// armour from 0 to 0.9) or ContentError.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "content/CharacterData.h"
#include "profile/ContentError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  content::CharactersData characters;
  try {
    characters = content::ParseCharacters(text, "characters.json");
  } catch (const ContentError& error) {
    FUZZ_CHECK(error.file() == "characters.json");
    return 0;
  }
  FUZZ_CHECK(!characters.characters.empty());
  for (const content::CharacterData& character : characters.characters) {
    FUZZ_CHECK(!character.name.empty());
    FUZZ_CHECK(std::isfinite(character.health) && character.health > 0);
    FUZZ_CHECK(std::isfinite(character.armour) && character.armour >= 0 && character.armour <= 0.9f);
  }
  return 0;
}
