// The catalogue: which entry a mission or an item reads, what a bad file is told, and the
// real catalogue the game ships with.

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "profile/GameData.h"

namespace {

using Json = nlohmann::json;

// Every entry is different, so reading the wrong array or index shows.
Json SmallCatalogue() {
  Json catalogue;
  for (int story : {1, 2}) {
    const std::string suffix = story == 1 ? "StoryOne" : "StoryTwo";
    // The extra mission in story one is survival, so the two stories need different lengths.
    const int missions = story == 1 ? 11 : 10;
    for (int mission = 1; mission <= missions; ++mission) {
      // Appending to a field that does not exist yet makes it an array. Missions are added in
      // order, so mission n lands at index n - 1.
      catalogue["levelObjectives_" + suffix].push_back("story " + std::to_string(story) + " mission " +
                                                       std::to_string(mission));
      // The value spells out where it belongs, with another factor in each array: story 2 mission
      // 1 has cash 201, experience 2001 and energy cost 21.
      catalogue["levelCash_" + suffix].push_back(story * 100 + mission);
      catalogue["levelExperience_" + suffix].push_back(story * 1000 + mission);
      catalogue["energyCostOfLevel_" + suffix].push_back(story * 10 + mission);
    }
  }
  catalogue["playerTemplate"] = "PlayerRig";
  // Five characters and six weapons, the same counts that Parse below asks for; shortening either
  // array makes the catalogue fail.
  catalogue["characterPrices"] = {0, 10, 20, 30, 40};
  catalogue["gunPrice"] = {0, 0, 200, 300, 400, 500};
  return catalogue;
}

class GameDataTest : public testing::Test {
 protected:
  GameDataTest() {
    // The catalogue names its player template, and parsing looks that name up among the engine's
    // templates, so it must be registered before any test parses. The builder can stay empty
    // because no test here creates the object.
    rig = engine.templates().Add({"PlayerRig", [](engine::GameObject&) {}});
  }

  // As the game loads it: 11 and 10 missions, 5 characters and 6 weapons on offer.
  std::shared_ptr<const GameData> Parse(const Json& catalogue) {
    // Writes the edited value out as text first, so tests can change single fields and still go
    // through the whole parser. The name given here is the prefix expected in the error messages.
    return GameData::Parse(catalogue.dump(2), "catalogue.json", engine.templates(), GameData::Needs{11, 10, 5, 6});
  }

  engine::Engine engine;
  engine::TemplateRef rig;
};

TEST_F(GameDataTest, MissionsReadTheirOwnStoryAtMissionNumberMinusOne) {
  auto data = Parse(SmallCatalogue());
  EXPECT_EQ(data->ObjectiveFor(2, 1), "story 2 mission 1");
  EXPECT_EQ(data->CashFor(2, 1), 201);
  EXPECT_EQ(data->ExperienceFor(2, 1), 2001);
  EXPECT_EQ(data->EnergyCostFor(2, 1), 21);
  EXPECT_EQ(data->ObjectiveFor(1, 3), "story 1 mission 3");
  EXPECT_EQ(data->CashFor(1, 3), 103);
  // Survival is mission 11 of story one.
  EXPECT_EQ(data->ObjectiveFor(1, GameData::SurvivalMissionNumber), "story 1 mission 11");
  EXPECT_EQ(data->CashFor(1, 11), 111);
  // The raw array counts from 0, so mission 11 sits at index 10, the same entry that CashFor(1,
  // 11) reads.
  EXPECT_EQ(data->levelCash_StoryOne.at(10), 111);
  EXPECT_EQ(data->GunPrice(5), 500);
  EXPECT_EQ(data->CharacterPrice(2), 20);
  EXPECT_EQ(data->MissionCount(1), 11);
  EXPECT_EQ(data->MissionCount(2), 10);
  EXPECT_EQ(data->playerTemplate, rig);
  // Valid reads must leave the log empty, or the messages checked in the next test would mean
  // little.
  EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(GameDataTest, ReadsOutsideTheCatalogueLogAndReadEmpty) {
  auto data = Parse(SmallCatalogue());
  struct Case {
    // Makes one lookup and returns true if it came back empty, so lookups of different types fit
    // in one table.
    std::function<bool()> readsEmpty;
    const char* logged;
  };
  // Missions 0 and 12 lie just outside the eleven of story one. INT_MIN is there because
  // subtracting one from it does not fit in an int, and the message must still show the number as
  // it was given.
  const Case cases[] = {
      {[&] { return !data->ObjectiveFor(1, 0); },
       "GameData: levelObjectives_StoryOne has no entry for mission 0 (11 entries)"},
      {[&] { return !data->ObjectiveFor(1, 12); },
       "GameData: levelObjectives_StoryOne has no entry for mission 12 (11 entries)"},
      {[&] { return !data->CashFor(2, 11); }, "GameData: levelCash_StoryTwo has no entry for mission 11 (10 entries)"},
      {[&] { return !data->ExperienceFor(2, -4); }, "GameData: levelExperience_StoryTwo has no entry for mission -4"},
      {[&] { return !data->EnergyCostFor(1, INT_MIN); },
       "GameData: energyCostOfLevel_StoryOne has no entry for mission -2147483648"},
      {[&] { return !data->CashFor(3, 1); }, "GameData: there is no story 3"},
      {[&] { return !data->ObjectiveFor(0, 1); }, "GameData: there is no story 0"},
      {[&] { return !data->GunPrice(6); }, "GameData: gunPrice has no entry for weapon 6 (6 entries)"},
      {[&] { return !data->CharacterPrice(-1); },
       "GameData: characterPrices has no entry for character -1 (5 entries)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    // Cleared for each case, so that the count of one below covers this lookup alone.
    engine.log().Clear();
    EXPECT_TRUE(c.readsEmpty());
    ASSERT_EQ(engine.log().lines().size(), 1u);
    // Looks for a part of the line, so an expected text may leave out the entry count at the end.
    EXPECT_TRUE(engine.log().Contains(c.logged)) << engine.log().lines().front();
  }
}

TEST_F(GameDataTest, TheLimitsOfThirtyTwoBitsAreAccepted) {
  Json catalogue = SmallCatalogue();
  // The lowest a price may be is 0: a negative one would pay the buyer.
  catalogue["gunPrice"] = {INT_MAX, 0, INT_MAX, 0, 1, INT_MAX};
  auto data = Parse(catalogue);
  EXPECT_EQ(data->gunPrice, (std::vector<std::int32_t>{INT_MAX, 0, INT_MAX, 0, 1, INT_MAX}));
}

TEST_F(GameDataTest, ABadCatalogueIsRejectedNamingTheFieldAndTheProblem) {
  struct Case {
    const char* what;
    // Damages a valid catalogue in one way, so that the error can only come from that change.
    std::function<void(Json&)> spoil;
    // The start of the expected error; long messages may be cut short here.
    const char* message;
  };
  // The cases cover wrong types, numbers, lengths and names. 300.0 is refused although its value
  // is whole, because it is written as a fraction. 18446744073709551615 is above the signed 64-bit
  // range and would turn into -1 if it were read as signed, so it checks that large unsigned
  // numbers are caught too.
  const Case cases[] = {
      {"missing array", [](Json& j) { j.erase("levelCash_StoryTwo"); }, "catalogue.json: levelCash_StoryTwo: missing"},
      {"not an array", [](Json& j) { j["levelCash_StoryOne"] = "lots"; },
       "catalogue.json: levelCash_StoryOne: must be an array, not string"},
      {"number for a text", [](Json& j) { j["levelObjectives_StoryTwo"][3] = 4; },
       "catalogue.json: levelObjectives_StoryTwo[3]: must be a string, not number"},
      {"fraction", [](Json& j) { j["levelCash_StoryOne"][2] = 2.5; },
       "catalogue.json: levelCash_StoryOne[2]: 2.5 is not a whole number"},
      {"whole-valued fraction", [](Json& j) { j["gunPrice"][1] = 300.0; },
       "catalogue.json: gunPrice[1]: 300.0 is not a whole number"},
      {"too big", [](Json& j) { j["characterPrices"][4] = 3000000000LL; },
       "catalogue.json: characterPrices[4]: 3000000000 does not fit in 32 bits"},
      {"too small", [](Json& j) { j["levelExperience_StoryOne"][0] = -2147483649LL; },
       "catalogue.json: levelExperience_StoryOne[0]: -2147483649 does not fit in 32 bits"},
      {"huge unsigned", [](Json& j) { j["gunPrice"][0] = 18446744073709551615ULL; },
       "catalogue.json: gunPrice[0]: 18446744073709551615 does not fit in 32 bits"},
      {"flag for a number", [](Json& j) { j["energyCostOfLevel_StoryTwo"][9] = true; },
       "catalogue.json: energyCostOfLevel_StoryTwo[9]: must be a whole number, not boolean"},
      {"story two short of one array", [](Json& j) { j["energyCostOfLevel_StoryTwo"].erase(9); },
       "catalogue.json: energyCostOfLevel_StoryTwo: has 9 entries; story two needs at least 10, one per mission"},
      {"story one short of one array", [](Json& j) { j["levelCash_StoryOne"].erase(10); },
       "catalogue.json: levelCash_StoryOne: has 10 entries; story one needs at least 11, one per mission (survival is "
       "mission 11)"},
      {"story one without survival",
       [](Json& j) {
         // Shortens all four arrays alike, so they still agree with each other and only the
         // required count of 11 can fail. The error names the first of them,
         // levelObjectives_StoryOne.
         for (const char* field : {"levelObjectives_StoryOne", "levelCash_StoryOne", "levelExperience_StoryOne",
                                   "energyCostOfLevel_StoryOne"})
           j[field].erase(10);
       },
       "catalogue.json: levelObjectives_StoryOne: has 10 entries; story one needs at least 11"},
      {"story two without missions",
       [](Json& j) {
         // Empties all four arrays together; as above, the objectives are the field that gets
         // reported.
         for (const char* field : {"levelObjectives_StoryTwo", "levelCash_StoryTwo", "levelExperience_StoryTwo",
                                   "energyCostOfLevel_StoryTwo"})
           j[field] = Json::array();
       },
       "catalogue.json: levelObjectives_StoryTwo: has 0 entries; story two needs at least 10"},
      {"a character without a price", [](Json& j) { j["characterPrices"].erase(4); },
       "catalogue.json: characterPrices: has 4 entries; the shop offers 5 characters, one price each"},
      {"no gun prices", [](Json& j) { j["gunPrice"] = Json::array(); },
       "catalogue.json: gunPrice: has 0 entries; the shop offers 6 weapons, one price each"},
      {"no player", [](Json& j) { j.erase("playerTemplate"); }, "catalogue.json: playerTemplate: missing"},
      {"player as a number", [](Json& j) { j["playerTemplate"] = 7; },
       "catalogue.json: playerTemplate: must be a template name, not number"},
      {"unknown player", [](Json& j) { j["playerTemplate"] = "Nobody"; },
       "catalogue.json: playerTemplate: no template named \"Nobody\" among the engine's templates"},
      {"not an object",
       [](Json& j) {
         // An array is valid JSON, so this gets past the syntax check and must be stopped by the
         // check for an object.
         j = Json::array({1, 2});
       },
       "catalogue.json: must hold an object, not array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for every case, since spoil changes it in place.
    Json catalogue = SmallCatalogue();
    c.spoil(catalogue);
    try {
      Parse(catalogue);
      // Reached only if Parse did not throw. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      // Searching backwards from position 0 can match only at the very start, so this tests that
      // the error begins with the expected text.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
      EXPECT_EQ(error.file(), "catalogue.json");
    }
  }
}

TEST_F(GameDataTest, ArraysLongerThanTheGameNeedsAreAcceptedAndTheShortestBoundsTheMissions) {
  Json catalogue = SmallCatalogue();
  catalogue["levelCash_StoryTwo"].push_back(999);  // an entry no mission reads
  // Only the objectives grow to 12; the other three arrays of story one keep 11 entries, so the
  // mission count must stay at 11.
  catalogue["levelObjectives_StoryOne"].push_back("a twelfth mission, not yet built");
  catalogue["gunPrice"].push_back(700);
  auto data = Parse(catalogue);
  EXPECT_EQ(data->MissionCount(1), 11);
  EXPECT_EQ(data->MissionCount(2), 10);
  // Mission 10 reads index 9, which holds 2 * 100 + 10; the 999 added behind it must not shift
  // anything.
  EXPECT_EQ(*data->CashFor(2, 10), 210);
}

TEST_F(GameDataTest, AJsonSyntaxErrorGivesItsPosition) {
  struct Case {
    const char* text;
    const char* position;
  };
  const Case cases[] = {
      {"{\n  \"gunPrice\": [1, 2,\n}\n", "line 3, column 1"},
      {"{ \"gunPrice\": [1 2] }", "line 1, column 18"},
      {"", "line 1, column 1"},
      {"{\n  \"playerTemplate\": \"PlayerRig\"\n", "line 3, column 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // Called without the required counts, which a syntax error does not depend on. The longer
      // path shows that the message repeats the name exactly as passed.
      GameData::Parse(c.text, "content/data/catalogue.json", engine.templates());
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind("content/data/catalogue.json: is not valid JSON: syntax error at ", 0), 0u) << message;
      // Only searched for, because the parser's own explanation follows the position and its
      // wording is not fixed here.
      EXPECT_NE(message.find(c.position), std::string::npos) << message;
    }
  }
}

TEST_F(GameDataTest, AMissingFileIsNamed) {
  const std::filesystem::path missing = "/nonexistent/longshot/catalogue.json";
  try {
    GameData::Load(missing, engine.templates());
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& error) {
    // Compares the whole message, including the system's own text for a missing file.
    EXPECT_STREQ(error.what(), "/nonexistent/longshot/catalogue.json: cannot be opened: No such file or directory");
  }
}

// Takes the root from LONGSHOT_SOURCE_DIR if it is set, else climbs three levels from this source
// file: profile, tests, then the root. If the compiler was given a relative path, the fallback is
// relative too and depends on the working directory.
std::filesystem::path ShippedCatalogue() {
  const char* source = std::getenv("LONGSHOT_SOURCE_DIR");
  const std::filesystem::path root = source ? std::filesystem::path(source)
                                            : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  return root / "content" / "data" / "catalogue.json";
}

TEST_F(GameDataTest, TheShippedCatalogueLoadsWithEveryMissionAndItem) {
  // The fixture has registered only PlayerRig, so the shipped file must name that template or
  // loading throws and the test fails.
  auto data = GameData::Load(ShippedCatalogue(), engine.templates());
  EXPECT_EQ(data->MissionCount(1), 11);
  EXPECT_EQ(data->MissionCount(2), 10);
  EXPECT_EQ(data->characterPrices.size(), 5u);
  EXPECT_EQ(data->gunPrice.size(), 6u);
  EXPECT_EQ(data->playerTemplate, rig);
  // Owned from the first launch, so never sold.
  EXPECT_EQ(data->characterPrices[0], 0);
  EXPECT_EQ(data->gunPrice[0], 0);
  EXPECT_EQ(data->gunPrice[1], 0);
  for (int story : {1, 2}) {
    // MissionCount follows the shortest array of the story, so every lookup in this loop has an
    // entry and its result can be dereferenced.
    for (int mission = 1; mission <= data->MissionCount(story); ++mission) {
      SCOPED_TRACE("story " + std::to_string(story) + " mission " + std::to_string(mission));
      EXPECT_FALSE(data->ObjectiveFor(story, mission)->empty());
      EXPECT_GT(*data->CashFor(story, mission), 0);
      // Mission 1 has nothing before it, and asking for mission 0 would give an empty result that
      // must not be dereferenced. From mission 2 on, rewards and energy cost may stay level but
      // never drop.
      if (mission > 1) {
        EXPECT_GE(*data->CashFor(story, mission), *data->CashFor(story, mission - 1));
        EXPECT_GE(*data->ExperienceFor(story, mission), *data->ExperienceFor(story, mission - 1));
        EXPECT_GE(*data->EnergyCostFor(story, mission), *data->EnergyCostFor(story, mission - 1));
      }
    }
  }
}

}  // namespace
