/*
 * Loads the catalogue of mission objectives, rewards, energy costs and prices, and answers lookups
 * in it. Every Load and Parse overload ends in the last Parse, which reads the arrays through
 * CatalogueReader, checks their lengths against Needs and resolves the player template. A fault
 * found while loading throws ContentError and yields no catalogue, whereas a lookup out of range
 * only logs a line and returns an empty optional. Stories and missions count from 1, characters
 * and weapons from 0.
 */
#include "profile/GameData.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "profile/AuthoredJson.h"

namespace {

using Json = nlohmann::json;

// "line 3, column 7" for the byte the parser stopped at (counted from 1).
class CatalogueReader {
 public:
  // Both arguments are held by reference, so the parsed document and the file name must outlive
  // the reader.
  CatalogueReader(const Json& root, const std::string& file) : root_(root), file_(file) {}

  // Marked noreturn because callers use the iterator or value straight after a check, relying on
  // this to throw.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw ContentError(file_, field, problem);
  }

  // The reference returned points into the parsed document and lives no longer than it does. An
  // empty array passes here; lengths are judged later, in CheckStory and CheckPrices.
  const Json& Array(const char* field) const {
    auto it = root_.find(field);
    if (it == root_.end()) Fail(field, "missing");
    if (!it->is_array()) Fail(field, std::string("must be an array, not ") + it->type_name());
    return *it;
  }

  std::vector<std::string> Strings(const char* field, AuthoredText kind) const {
    std::vector<std::string> values;
    const Json& array = Array(field);
    for (std::size_t i = 0; i < array.size(); ++i) {
      // The type is settled first, because get_ref on a non-string would raise the JSON library's
      // own exception, which names neither the file nor the element.
      if (!array[i].is_string()) Fail(Element(field, i), std::string("must be a string, not ") + array[i].type_name());
      // Measured through a reference, so an overlong text is refused before it is copied into the
      // list.
      CheckAuthoredText(array[i].get_ref<const std::string&>(), kind, file_, Element(field, i));
      values.push_back(array[i].get<std::string>());
    }
    return values;
  }

  std::vector<std::int32_t> Integers(const char* field) const {
    std::vector<std::int32_t> values;
    const Json& array = Array(field);
    for (std::size_t i = 0; i < array.size(); ++i) {
      const Json& value = array[i];
      // The parser stores a number written with a fraction or an exponent as a float, so 100.0 and
      // 1e3 are refused although their values are whole.
      if (value.is_number_float()) Fail(Element(field, i), value.dump() + " is not a whole number");
      if (!value.is_number_integer())
        Fail(Element(field, i), std::string("must be a whole number, not ") + value.type_name());
      // The parser stores a number without a minus sign as unsigned, so its upper bound is
      // compared as 64-bit unsigned: 3000000000 is refused here instead of wrapping to a negative
      // price in the cast below.
      if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
          Fail(Element(field, i), value.dump() + " does not fit in 32 bits");
      } else {
        // -3000000000 is reported as not fitting, while -5 passes this range check and is caught
        // by the sign check that follows, so each gets the message that suits it.
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
          Fail(Element(field, i), value.dump() + " does not fit in 32 bits");
      }
      // Every list here is money, experience or energy: a negative price would pay the buyer.
      if (!value.is_number_unsigned() && value.get<std::int64_t>() < 0)
        Fail(Element(field, i), value.dump() + " is negative; it must be 0 or more");
      // By now the value lies between 0 and 2147483647, so the narrowing cast loses nothing.
      values.push_back(static_cast<std::int32_t>(value.get<std::int64_t>()));
    }
    return values;
  }

  std::string String(const char* field) const {
    auto it = root_.find(field);
    if (it == root_.end()) Fail(field, "missing");
    if (!it->is_string()) Fail(field, std::string("must be a template name, not ") + it->type_name());
    CheckAuthoredText(it->get_ref<const std::string&>(), AuthoredText::Name, file_, field);
    return it->get<std::string>();
  }

 private:
  // Index 2 of gunPrice becomes "gunPrice[2]", so the message points the author at one entry,
  // counted from 0.
  static std::string Element(const char* field, std::size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
  }

  const Json& root_;
  const std::string& file_;
};

// One story's per-mission arrays; each covers every mission of the story (a longer one
// simply holds entries no mission reads).
struct StoryArrays {
  const char* name;
  int missions;
  // Field name and entry count. All four pairs must be filled: an omitted one would have a null
  // name and a count of 0.
  std::pair<const char*, std::size_t> fields[4];
};

// For a story of 11 missions an array of 10 entries throws and one of 12 passes.
void CheckStory(const CatalogueReader& reader, const StoryArrays& story) {
  for (const auto& [field, size] : story.fields) {
    if (size < static_cast<std::size_t>(story.missions))
      reader.Fail(field, "has " + std::to_string(size) + " entries; " + story.name + " needs at least " +
                             std::to_string(story.missions) + ", one per mission" +
                             (story.missions == GameData::SurvivalMissionNumber ? " (survival is mission 11)" : ""));
  }
}

// At least one price is demanded even when nothing is offered: an empty array fails for 0 offered,
// and 7 offered need 7 entries or more.
void CheckPrices(const CatalogueReader& reader, const char* field, std::size_t size, int offered, const char* what) {
  if (size < static_cast<std::size_t>(std::max(offered, 1)))
    reader.Fail(field, "has " + std::to_string(size) + " entries; the shop offers " +
                           std::to_string(std::max(offered, 1)) + " " + what + ", one price each");
}

// Without a current engine the line is dropped, so lookups also work where none is running.
void Complain(const std::string& line) {
  if (engine::Engine* engine = engine::Engine::CurrentOrNull()) engine->log().Line(line);
}

// The bounds check shared by all lookups. The index is a long long so that subtracting 1 from a
// mission number cannot overflow: even the smallest int gives a negative index, which is refused.
// The entry is returned as a copy.
template <class T>
std::optional<T> Entry(const std::vector<T>& values, const char* field, long long index, const std::string& wanted) {
  if (index < 0 || index >= static_cast<long long>(values.size())) {
    Complain("GameData: " + std::string(field) + " has no entry for " + wanted + " (" + std::to_string(values.size()) +
             " entries)");
    return std::nullopt;
  }
  return values[static_cast<std::size_t>(index)];
}

// Picks the story's array; logs and returns null for a story that does not exist.
template <class T>
const std::vector<T>* StoryArray(int story, const std::vector<T>& one, const std::vector<T>& two) {
  if (story == 1) return &one;
  if (story == 2) return &two;
  Complain("GameData: there is no story " + std::to_string(story));
  return nullptr;
}

}  // namespace

// Goes on with a default Needs; the length checks still apply their own minimums for each story
// and price list.
std::shared_ptr<const GameData> GameData::Load(const std::filesystem::path& file,
                                               const engine::TemplateLibrary& templates) {
  return Load(file, templates, Needs{});
}

std::shared_ptr<const GameData> GameData::Parse(std::string_view json, const std::string& fileName,
                                                const engine::TemplateLibrary& templates) {
  return Parse(json, fileName, templates, Needs{});
}

std::shared_ptr<const GameData> GameData::Load(const std::filesystem::path& file,
                                               const engine::TemplateLibrary& templates, const Needs& needs) {
  // The path doubles as the name that every error message quotes.
  return Parse(ReadAuthoredFile(file, AuthoredKind::Data), file.string(), templates, needs);
}

std::shared_ptr<const GameData> GameData::Parse(std::string_view json, const std::string& fileName,
                                                const engine::TemplateLibrary& templates, const Needs& needs) {
  const Json root = ParseAuthoredJson(json, fileName);
  // Without this check a top-level array would be reported as a missing first field, since find on
  // anything but an object returns end().
  if (!root.is_object()) throw ContentError(fileName, "", std::string("must hold an object, not ") + root.type_name());

  const CatalogueReader reader(root, fileName);
  // Filled while it can still be changed, then returned as a pointer to const, so holders share
  // one read-only catalogue.
  auto data = std::make_shared<GameData>();
  // The first bad field throws, so a load reports one problem at a time, in the order of these
  // reads.
  data->levelObjectives_StoryOne = reader.Strings("levelObjectives_StoryOne", AuthoredText::Message);
  data->levelObjectives_StoryTwo = reader.Strings("levelObjectives_StoryTwo", AuthoredText::Message);
  data->levelCash_StoryOne = reader.Integers("levelCash_StoryOne");
  data->levelCash_StoryTwo = reader.Integers("levelCash_StoryTwo");
  data->levelExperience_StoryOne = reader.Integers("levelExperience_StoryOne");
  data->levelExperience_StoryTwo = reader.Integers("levelExperience_StoryTwo");
  data->energyCostOfLevel_StoryOne = reader.Integers("energyCostOfLevel_StoryOne");
  data->energyCostOfLevel_StoryTwo = reader.Integers("energyCostOfLevel_StoryTwo");
  data->characterPrices = reader.Integers("characterPrices");
  data->gunPrice = reader.Integers("gunPrice");

  // Survival is always story one's mission 11, so story one needs at least that many.
  CheckStory(reader, {"story one",
                      std::max(needs.storyOneMissions, static_cast<int>(SurvivalMissionNumber)),
                      {{"levelObjectives_StoryOne", data->levelObjectives_StoryOne.size()},
                       {"levelCash_StoryOne", data->levelCash_StoryOne.size()},
                       {"levelExperience_StoryOne", data->levelExperience_StoryOne.size()},
                       {"energyCostOfLevel_StoryOne", data->energyCostOfLevel_StoryOne.size()}}});
  // Story two's first mission is unlocked from the first launch, so it needs at least that one.
  CheckStory(reader, {"story two",
                      std::max(needs.storyTwoMissions, 1),
                      {{"levelObjectives_StoryTwo", data->levelObjectives_StoryTwo.size()},
                       {"levelCash_StoryTwo", data->levelCash_StoryTwo.size()},
                       {"levelExperience_StoryTwo", data->levelExperience_StoryTwo.size()},
                       {"energyCostOfLevel_StoryTwo", data->energyCostOfLevel_StoryTwo.size()}}});
  CheckPrices(reader, "characterPrices", data->characterPrices.size(), needs.characters, "characters");
  CheckPrices(reader, "gunPrice", data->gunPrice.size(), needs.weapons, "weapons");

  const std::string playerName = reader.String("playerTemplate");
  // Looked up during the load, so a misspelt name is reported with the file and field, and a
  // catalogue returned from here has its player template set.
  data->playerTemplate = templates.Find(playerName);
  if (!data->playerTemplate)
    reader.Fail("playerTemplate", "no template named \"" + playerName + "\" among the engine's templates");
  return data;
}

// Counts the missions for which all four lookups have an entry, hence the shortest array: sizes
// 12, 11, 11 and 15 give 11. An unknown story gives 0 without the log line that the lookups write.
int GameData::MissionCount(int story) const {
  const auto shortest = [](std::initializer_list<std::size_t> sizes) { return static_cast<int>(std::min(sizes)); };
  if (story == 1)
    return shortest({levelObjectives_StoryOne.size(), levelCash_StoryOne.size(), levelExperience_StoryOne.size(),
                     energyCostOfLevel_StoryOne.size()});
  if (story == 2)
    return shortest({levelObjectives_StoryTwo.size(), levelCash_StoryTwo.size(), levelExperience_StoryTwo.size(),
                     energyCostOfLevel_StoryTwo.size()});
  return 0;
}

// The four mission lookups share this shape: StoryArray picks the list, then Entry takes the
// mission number less 1 as its index. Mission 1 reads entry 0; mission 0 becomes -1, which is
// logged and gives nullopt.
std::optional<std::string> GameData::ObjectiveFor(int story, int missionNumber) const {
  const auto* values = StoryArray(story, levelObjectives_StoryOne, levelObjectives_StoryTwo);
  if (!values) return std::nullopt;
  // The name serves only the log line and must match the list picked above; story can only be 1 or
  // 2 by this point.
  return Entry(*values, story == 1 ? "levelObjectives_StoryOne" : "levelObjectives_StoryTwo",
               static_cast<long long>(missionNumber) - 1, "mission " + std::to_string(missionNumber));
}

std::optional<std::int32_t> GameData::CashFor(int story, int missionNumber) const {
  const auto* values = StoryArray(story, levelCash_StoryOne, levelCash_StoryTwo);
  if (!values) return std::nullopt;
  return Entry(*values, story == 1 ? "levelCash_StoryOne" : "levelCash_StoryTwo",
               static_cast<long long>(missionNumber) - 1, "mission " + std::to_string(missionNumber));
}

std::optional<std::int32_t> GameData::ExperienceFor(int story, int missionNumber) const {
  const auto* values = StoryArray(story, levelExperience_StoryOne, levelExperience_StoryTwo);
  if (!values) return std::nullopt;
  return Entry(*values, story == 1 ? "levelExperience_StoryOne" : "levelExperience_StoryTwo",
               static_cast<long long>(missionNumber) - 1, "mission " + std::to_string(missionNumber));
}

std::optional<std::int32_t> GameData::EnergyCostFor(int story, int missionNumber) const {
  const auto* values = StoryArray(story, energyCostOfLevel_StoryOne, energyCostOfLevel_StoryTwo);
  if (!values) return std::nullopt;
  return Entry(*values, story == 1 ? "energyCostOfLevel_StoryOne" : "energyCostOfLevel_StoryTwo",
               static_cast<long long>(missionNumber) - 1, "mission " + std::to_string(missionNumber));
}

// The index is used as it stands, 0 being the first character. An empty result means there is no
// such entry, which a caller must keep apart from a price of 0.
std::optional<std::int32_t> GameData::CharacterPrice(int characterIndex) const {
  return Entry(characterPrices, "characterPrices", characterIndex, "character " + std::to_string(characterIndex));
}

std::optional<std::int32_t> GameData::GunPrice(int weaponIndex) const {
  return Entry(gunPrice, "gunPrice", weaponIndex, "weapon " + std::to_string(weaponIndex));
}
