// Any bytes as the catalogue file: the loader either hands back a catalogue that every screen
// can index without going out of bounds, or throws ContentError. Any other exception, a
// crash or undefined behaviour is a fault.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "profile/GameData.h"

namespace {

const engine::TemplateLibrary& Templates() {
  static const engine::TemplateLibrary library = [] {
    engine::TemplateLibrary templates;
    templates.Add(engine::Template{"PlayerRig", [](engine::GameObject&) {}, {}, {}});
    return templates;
  }();
  return library;
}

void CheckStory(const GameData& catalogue, int story) {
  const int count = catalogue.MissionCount(story);
  for (int mission = -1; mission <= count + 1; ++mission) {
    const bool read[] = {
        catalogue.ObjectiveFor(story, mission).has_value(), catalogue.CashFor(story, mission).has_value(),
        catalogue.ExperienceFor(story, mission).has_value(), catalogue.EnergyCostFor(story, mission).has_value()};
    const bool all = read[0] && read[1] && read[2] && read[3];
    const bool none = !read[0] && !read[1] && !read[2] && !read[3];
    // The count is what every array covers; a longer array may hold entries past it.
    if (mission >= 1 && mission <= count)
      FUZZ_CHECK(all);
    else if (mission < 1)
      FUZZ_CHECK(none);
    else
      FUZZ_CHECK(!all);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const GameData> catalogue;
  try {
    catalogue = GameData::Parse(text, "catalogue.json", Templates());
  } catch (const ContentError& error) {
    FUZZ_CHECK(error.file() == "catalogue.json");
    return 0;
  }
  FUZZ_CHECK(catalogue != nullptr);
  FUZZ_CHECK(catalogue->playerTemplate != nullptr);
  // Survival is mission 11 of story one; story two's first mission is open from the start.
  FUZZ_CHECK(catalogue->MissionCount(1) >= GameData::SurvivalMissionNumber);
  FUZZ_CHECK(catalogue->MissionCount(2) >= 1);
  CheckStory(*catalogue, 1);
  CheckStory(*catalogue, 2);
  FUZZ_CHECK(!catalogue->ObjectiveFor(3, 1).has_value());
  const int characters = static_cast<int>(catalogue->characterPrices.size());
  const int guns = static_cast<int>(catalogue->gunPrice.size());
  FUZZ_CHECK(characters >= 1 && guns >= 1);
  FUZZ_CHECK(catalogue->CharacterPrice(characters - 1).has_value());
  FUZZ_CHECK(!catalogue->CharacterPrice(characters).has_value());
  FUZZ_CHECK(!catalogue->CharacterPrice(-1).has_value());
  FUZZ_CHECK(catalogue->GunPrice(guns - 1).has_value());
  FUZZ_CHECK(!catalogue->GunPrice(guns).has_value());
  FUZZ_CHECK(!catalogue->GunPrice(-1).has_value());
  return 0;
}
