// Authored files that would hurt the game without breaking its syntax: a level placing so
// many things that its first frame takes minutes, a key given twice (the parser alone keeps
// the last one, silently), negative money (a negative price pays the buyer), and texts so long
// that a readout built from one slows every frame.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/AdSettings.h"
#include "content/CharacterData.h"
#include "content/LevelData.h"
#include "content/WeaponData.h"
#include "frontend/StoreLinks.h"
#include "platform/engine/Template.h"
#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"
#include "profile/GameData.h"
#include "window/Materials.h"
#include "window/ModelLibrary.h"
#include "window/WidgetLayout.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Reads the file unchanged, byte for byte. One that cannot be opened gives an empty string here,
// so the failure only appears in whatever parses the text.
std::string Shipped(const char* file) {
  std::ifstream in(fs::path(LONGSHOT_CONTENT_DIR) / "data" / file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The message of the ContentError `load` throws; empty when it loads.
std::string Refusal(const std::function<void()>& load) {
  try {
    // Only a ContentError counts as a refusal. Any other exception leaves this helper and fails
    // the test, so an empty result does mean that the load went through.
    load();
  } catch (const ContentError& e) {
    return e.what();
  }
  return {};
}

// Makes `count` points with no two alike, a hundred to a row: index 250 becomes (50, 0, 2). Only
// the length of the list differs between a text at the limit and one past it.
json Points(std::size_t count) {
  json list = json::array();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t row = i / 100;  // rows of a hundred
    list.push_back({static_cast<double>(i % 100), 0, static_cast<double>(row)});
  }
  return list;
}

// A mission that is valid as it stands, with one enemy and one barrel. The named field is then
// replaced, or added in the case of mines, so the count under test is the only thing that can be
// wrong.
std::string OneMission(const char* field, std::size_t count) {
  json mission = {{"mission", 1},
                  {"spawn", {{"position", {0, 0, 0}}}},
                  {"killing", "both"},
                  {"enemies", Points(1)},
                  {"barrels", Points(1)}};
  mission[field] = Points(count);
  // The inner braces make a list of one mission, which is why the refusals speak of missions[0].
  return json{{"missions", {mission}}}.dump();
}

// Here the limit applies to a number instead of the length of a list, so a single spawn point is
// enough.
std::string Survival(int maxEnemies) {
  json mission = {{"mission", 1},
                  {"spawn", {{"position", {0, 0, 0}}}},
                  {"mode", "Survival"},
                  {"survival", {{"maxEnemies", maxEnemies}, {"spawnPoints", Points(1)}}}};
  return json{{"missions", {mission}}}.dump();
}

TEST(AuthoredContentLimits, ALevelPastItsCountsIsRefusedNamingTheFieldAndTheLimit) {
  struct Case {
    std::string what, field;
    std::string atLimit, pastLimit;
  };
  // Each text at the limit is the twin of the one past it, and its loading shows that the rest of
  // the mission is acceptable. The refusal can then only be about the count.
  const Case cases[] = {
      {"enemies", "missions[0].enemies", OneMission("enemies", 200), OneMission("enemies", 201)},
      {"barrels", "missions[0].barrels", OneMission("barrels", 200), OneMission("barrels", 201)},
      {"mines", "missions[0].mines", OneMission("mines", 200), OneMission("mines", 20000)},
      {"survival", "missions[0].survival.maxEnemies", Survival(200), Survival(201)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Refusal([&] { content::ParseStory(c.atLimit, "level.json", 1); }), "");
    // The message must lead an author to the place: the file, the path of the field within it, and
    // the limit that was passed.
    const std::string refused = Refusal([&] { content::ParseStory(c.pastLimit, "level.json", 1); });
    EXPECT_NE(refused.find("level.json: " + c.field), std::string::npos) << refused;
    EXPECT_NE(refused.find("200"), std::string::npos) << refused;
  }
}

TEST(AuthoredContentLimits, AKeyGivenTwiceInOneObjectIsRefusedByEveryLoaderNamingTheKey) {
  engine::TemplateLibrary templates;
  // The catalogue's playerTemplate has to name a template that exists, so an empty one is
  // registered. Without it the catalogue could be refused for a reason this test is not about.
  templates.Add(engine::Template{"PlayerRig", [](engine::GameObject&) {}, {}, {}});
  // The shipped files with one of their keys given a second time, first.
  const auto twice = [](const std::string& text, const std::string& member) {
    // Puts the member right after the file's first brace: {"a": 1} with "a": 2 becomes {"a":
    // 2,"a": 1}. This has to be done on the text, because a json object holds one value per key
    // and would drop the repeat before the loader saw it.
    return "{" + member + "," + text.substr(text.find('{') + 1);
  };
  const std::string catalogue = twice(Shipped("catalogue.json"), R"("gunPrice": [0, 0, 0, 0, 0, 0])");
  const std::string ads = twice(Shipped("ads.json"), R"("adMode": "LiveMode")");
  const std::string links = twice(Shipped("links.json"), R"("storePagePrefix": "https://example.org/")");
  const std::string materials = twice(Shipped("materials.json"), R"("sky": "#000000")");
  const std::string models = twice(Shipped("models.json"), R"("poses": {})");
  const std::string layout = twice(Shipped("layout.json"), R"("fallback": {"rect": [0, 0, 1, 1]})");
  // The repeat sits inside spawn, two levels below the root, so a check of the outermost object
  // alone would miss it.
  const std::string level = R"({"missions": [{"mission": 1, "spawn": {"position": [0, 0, 0], "yaw": 1, "yaw": 2},
                                "enemies": [[1, 0, 1]]}]})";
  const fs::path linksFile = fs::temp_directory_path() / ("longshot-links-twice-" + std::to_string(::getpid()));
  // StoreLinks loads from a path, so its text has to go through a real file. The temporary stream
  // closes at the end of this statement, which puts the whole text on disk before the load. The
  // process id keeps test runs going on at the same time apart.
  std::ofstream(linksFile, std::ios::binary | std::ios::trunc) << links;

  const std::pair<std::string, std::function<void()>> cases[] = {
      {"gunPrice", [&] { GameData::Parse(catalogue, "catalogue.json", templates); }},
      {"adMode", [&] { AdSettings::Parse(ads, "ads.json"); }},
      {"storePagePrefix", [&] { StoreLinks::Load(linksFile); }},
      {"yaw", [&] { content::ParseStory(level, "level.json", 1); }},
      {"sky", [&] { app::ParseMaterials(materials, "materials.json"); }},
      {"fallback", [&] { app::ParseWidgetLayout(layout, "layout.json"); }},
      {"poses", [&] { app::ParseModels(models, "models.json"); }},
  };
  for (const auto& [key, load] : cases) {
    SCOPED_TRACE(key);
    const std::string refused = Refusal(load);
    // The message gives the key by itself, even for the nested yaw. The leading colon and space
    // keep a longer key that ends in the same letters from matching.
    EXPECT_NE(refused.find(": " + key + ": is given twice"), std::string::npos) << refused;
  }
  fs::remove(linksFile);

  // The same key in two different objects is no repeat.
  EXPECT_EQ(ParseAuthoredJson(R"({"a": {"x": 1}, "b": {"x": 2}, "c": [{"x": 3}, {"x": 4}]})", "f.json")["c"][1]["x"],
            4);
}

TEST(AuthoredContentLimits, NegativePricesRewardsExperienceAndEnergyCostsAreRefused) {
  engine::TemplateLibrary templates;
  templates.Add(engine::Template{"PlayerRig", [](engine::GameObject&) {}, {}, {}});
  // Kept as parsed and copied for each field, so a price spoiled in one round does not cause the
  // refusal in the next.
  const json shipped = json::parse(Shipped("catalogue.json"));
  for (const char* field :
       {"gunPrice", "characterPrices", "levelCash_StoryOne", "levelCash_StoryTwo", "levelExperience_StoryOne",
        "levelExperience_StoryTwo", "energyCostOfLevel_StoryOne", "energyCostOfLevel_StoryTwo"}) {
    SCOPED_TRACE(field);
    json catalogue = shipped;
    // The second entry is used so that the message has to carry a real index: for gunPrice it
    // reads "catalogue.json: gunPrice[1]: -1 is negative".
    catalogue[field][1] = -1;
    const std::string refused = Refusal([&] { GameData::Parse(catalogue.dump(), "catalogue.json", templates); });
    EXPECT_NE(refused.find(std::string("catalogue.json: ") + field + "[1]: -1 is negative"), std::string::npos)
        << refused;
    catalogue[field][1] = 0;  // nothing at all is still allowed: a free weapon, a mission that pays nothing
    EXPECT_EQ(Refusal([&] { GameData::Parse(catalogue.dump(), "catalogue.json", templates); }), "");
  }
}

TEST(AuthoredContentLimits, ATextPastItsLengthIsRefusedNamingTheFileTheFieldAndTheLimit) {
  engine::TemplateLibrary templates;
  templates.Add(engine::Template{"PlayerRig", [](engine::GameObject&) {}, {}, {}});
  const fs::path linksFile = fs::temp_directory_path() / ("longshot-links-long-" + std::to_string(::getpid()));
  // Each case sets one text of a shipped file to `bytes` letters and loads it.
  struct Case {
    // The path exactly as the refusal must print it, list indices included.
    std::string field;
    // The longest text allowed, in bytes; one byte more must be refused.
    std::size_t most;
    std::function<void(const std::string&)> load;
    bool loadsAtLimit = true;  // false where the text must also name something that exists
  };
  // Returns a function that puts a text at one place in a shipped file and gives back the whole
  // document. Both arguments are captured by value, as the returned function is called after this
  // call has ended.
  const auto with = [](const char* file, const json::json_pointer& at) {
    return [file, at](const std::string& text) {
      json document = json::parse(Shipped(file));
      document[at] = text;
      return document.dump();
    };
  };
  const auto weapons = with("weapons.json", "/weapons/0/name"_json_pointer);
  const auto info = with("weapons.json", "/weapons/0/info"_json_pointer);
  const auto character = with("characters.json", "/characters/0/name"_json_pointer);
  const auto objective = with("catalogue.json", "/levelObjectives_StoryOne/2"_json_pointer);
  const auto player = with("catalogue.json", "/playerTemplate"_json_pointer);
  const auto adId = with("ads.json", "/androidAppId"_json_pointer);
  const auto address = with("links.json", "/publisherSocialPage"_json_pointer);
  const std::string story = Shipped("levels/story_one.json");
  const Case cases[] = {
      {"weapons[0].name", 64, [&](const std::string& t) { content::ParseWeapons(weapons(t), "weapons.json"); }},
      {"weapons[0].info", 1024, [&](const std::string& t) { content::ParseWeapons(info(t), "weapons.json"); }},
      {"characters[0].name", 64,
       [&](const std::string& t) { content::ParseCharacters(character(t), "characters.json"); }},
      {"levelObjectives_StoryOne[2]", 1024,
       [&](const std::string& t) { GameData::Parse(objective(t), "catalogue.json", templates); }},
      {"playerTemplate", 64, [&](const std::string& t) { GameData::Parse(player(t), "catalogue.json", templates); },
       false},
      {"androidAppId", 256, [&](const std::string& t) { AdSettings::Parse(adId(t), "ads.json"); }},
      {"publisherSocialPage", 2048,
       [&](const std::string& t) {
         // Each call truncates the file and closes it before loading, so the longer text of the
         // second load never mixes with the first.
         std::ofstream(linksFile, std::ios::binary | std::ios::trunc) << address(t);
         StoreLinks::Load(linksFile);
       }},
      {"missions[0].boxes[0].material", 64,
       [&](const std::string& t) {
         // Parsed anew for each text, so the material is the only change to the shipped story.
         json document = json::parse(story);
         document["missions"][0]["boxes"][0]["material"] = t;
         content::ParseStory(document.dump(), "story_one.json", 11);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // 64 letters x are short enough for playerTemplate but name no template, so that row can only
    // be tested past its limit.
    if (c.loadsAtLimit) {
      EXPECT_EQ(Refusal([&] { c.load(std::string(c.most, 'x')); }), "");
    }
    // The letter x is one byte, so the string's length is also its size in bytes: a limit of 64 is
    // tried with 65, and the message must say "is 65 bytes long".
    const std::string refused = Refusal([&] { c.load(std::string(c.most + 1, 'x')); });
    EXPECT_NE(refused.find(": " + c.field + ": is " + std::to_string(c.most + 1) + " bytes long"), std::string::npos)
        << refused;
    // The limit is printed in KiB from 1024 up: 2048 reads "at most 2 KiB" and 256 reads "at most
    // 256 bytes". The division is exact for the limits used here; one such as 1500 would be cut to
    // 1.
    EXPECT_NE(refused.find("at most " + (c.most >= 1024 ? std::to_string(c.most / 1024) + " KiB"
                                                        : std::to_string(c.most) + " bytes")),
              std::string::npos)
        << refused;
  }
  fs::remove(linksFile);

  // A key (a material's or a sound's name, a layout path) has its limit in every file; the
  // refusal quotes only the start of it.
  json materials = json::parse(Shipped("materials.json"));
  materials["materials"][std::string(129, 'k')] = "#808080";
  const std::string refused = Refusal([&] { app::ParseMaterials(materials.dump(), "materials.json"); });
  EXPECT_NE(refused.find("is a key of 129 bytes; a key may be at most 128 bytes"), std::string::npos) << refused;
  // The key alone takes 129 bytes, so this bound leaves little room for a message that repeats it
  // in full.
  EXPECT_LT(refused.size(), 200u) << refused;
  // The long key has to go first, or the document would still be refused and the key of exactly
  // 128 bytes would never be tested.
  materials["materials"].erase(std::string(129, 'k'));
  materials["materials"][std::string(128, 'k')] = "#808080";
  EXPECT_EQ(Refusal([&] { app::ParseMaterials(materials.dump(), "materials.json"); }), "");
}

TEST(AuthoredContentLimits, AHundredMegabyteWeaponNameNeverReachesTheGame) {
  // The file the game loads is refused by its size before a byte of it is read (a sparse file:
  // the size is what counts); a shorter name past 64 bytes is refused by its field (above).
  const std::size_t hundredMegabytes = 100u * 1024 * 1024;
  const fs::path file = fs::temp_directory_path() / ("longshot-long-weapon-" + std::to_string(::getpid()) + ".json");
  {
    // Ends just inside the opening quote of the name, and the tail begins with the closing quote,
    // so everything skipped in between belongs to the name.
    const std::string head = R"({"headMultiplier": 2, "weapons": [{"name": ")";
    const std::string tail = R"(", "info": "i", "bars": {"damage": 1, "accuracy": 1, "fireRate": 1, "range": 1,
        "ammo": 1}, "reserve": 5, "reloadTime": 1, "sniperRifle": true}]})";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << head;
    // Seeking past the end and writing there leaves a gap that reads as zeros. The file reports
    // over 100 MiB, yet on a file system with sparse files it takes up hardly any space.
    out.seekp(static_cast<std::streamoff>(head.size() + hundredMegabytes));
    out << tail;
  }
  // The block above has closed the stream, so the size is final here. Raw zero bytes in a string
  // are not valid JSON either, so a message about the size shows that this check came before the
  // parser.
  const std::string refusedFile = Refusal([&] { content::LoadWeapons(file); });
  EXPECT_NE(refusedFile.find("is larger than a data file may be (1 MiB)"), std::string::npos) << refusedFile;
  fs::remove(file);
}

}  // namespace
