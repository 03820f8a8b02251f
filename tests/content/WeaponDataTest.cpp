// The authored weapons: checked as they load, the bars on the weapon screen mapped to play
// values that always rise with the bar, and enough rounds and punch for every authored level.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "support/CaseNames.h"

#include "content/LevelData.h"
#include "content/WeaponData.h"
#include "profile/ContentError.h"

namespace content {
namespace {

// Loads the authored weapons and both stories and checks them against each other: names, reach,
// rounds and head shot damage. PlayValuesFromBars is tested by itself, one bar at a time. The
// refusal tests feed ParseWeapons small JSON texts and expect a ContentError that names the file
// and the path of the bad field. The authored tests read the real files under the content
// directory, so an edit to weapon or level data can fail them with no change in code.
const std::filesystem::path kData = std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data";

WeaponsData Authored() { return LoadWeapons(kData / "weapons.json"); }

TEST(WeaponData, TheAuthoredWeaponsLoadWithDistinctNamesAndReachPastEveryGuard) {
  const WeaponsData data = Authored();
  ASSERT_EQ(data.weapons.size(), 6u);
  std::set<std::string> names;
  for (const auto& weapon : data.weapons) {
    // insert reports false in second when the name is already in the set, which is how a duplicate
    // shows up.
    EXPECT_TRUE(names.insert(weapon.name).second) << weapon.name;
    // The 300 floor holds for each weapon, with bars or without; the guard distance check further
    // down covers only those with bars.
    EXPECT_GE(weapon.play.range, 300.0f) << weapon.name;
  }
  for (const char* file : {"story_one.json", "story_two.json"}) {
    // The cast to std::string makes this compare characters; two const char pointers would compare
    // addresses. The second argument differs by story, 11 for the first and 10 for the second.
    const StoryData story = LoadStory(kData / "levels" / file, file == std::string("story_one.json") ? 11 : 10);
    // Every rifle on the stat bars reaches every guard; the suppressed one without bars is for
    // quiet work up close and reaches as far as its slow round is any use.
    for (const auto& mission : story.missions)
      for (const auto& post : mission.enemies)
        for (const auto& weapon : data.weapons)
          if (weapon.bars) {
            // Straight-line distance from the player's spawn to the guard's post. The comparison
            // is strict, so a guard standing exactly at the weapon's range fails.
            EXPECT_LT(glm::length(post - mission.spawn), weapon.play.range)
                << file << " mission " << mission.mission << ", " << weapon.name;
          }
  }
}

TEST(WeaponData, ALongerBarAlwaysPlaysBetter) {
  // Ten steps of 0.1 from an empty bar to a full one. The steps add up in float, so the last high
  // may miss 1 by a rounding error.
  for (float low = 0.0f; low < 1.0f; low += 0.1f) {
    const float high = low + 0.1f;
    // Each call raises one bar and leaves the others at zero, so a failure points to the mapping
    // of that bar alone.
    const auto at = [](float damage, float accuracy, float fireRate, float range, float ammo) {
      return PlayValuesFromBars(StatBars{damage, accuracy, fireRate, range, ammo});
    };
    EXPECT_GT(at(high, 0, 0, 0, 0).damage, at(low, 0, 0, 0, 0).damage);
    EXPECT_LT(at(0, high, 0, 0, 0).spreadDegrees, at(0, low, 0, 0, 0).spreadDegrees);
    EXPECT_LT(at(0, 0, high, 0, 0).fireInterval, at(0, 0, low, 0, 0).fireInterval);
    EXPECT_GT(at(0, 0, 0, high, 0).range, at(0, 0, 0, low, 0).range);
    // Rounds are whole numbers, so two bars 0.1 apart may give the same magazine and equality is
    // accepted. The check after the loop demands that a full ammo bar does hold more.
    EXPECT_GE(at(0, 0, 0, 0, high).magazine, at(0, 0, 0, 0, low).magazine);
    EXPECT_GT(at(0, 0, 0, 0, 0).fireInterval, 0.0f);
  }
  EXPECT_GT(PlayValuesFromBars(StatBars{0, 0, 0, 0, 1}).magazine, PlayValuesFromBars(StatBars{}).magazine);
}

// One refusal case: a JSON object with a single mistake, or a value that is no object at all, and
// the path ContentError must report for it.
struct BadWeapon {
  const char* weapon;  // the weapon's object, placed into an otherwise good file
  const char* field;
};

class BadWeapons : public testing::TestWithParam<BadWeapon> {};

// FAIL runs only if ParseWeapons returns normally. An exception of another type isn't caught here
// and fails the test too, so the refusal has to be a ContentError.
TEST_P(BadWeapons, AreRefusedNamingTheField) {
  // The case's text becomes the sole element of the array, which is why the expected paths begin
  // with weapons[0].
  const std::string text = std::string(R"({"headMultiplier": 2, "weapons": [)") + GetParam().weapon + "]}";
  try {
    ParseWeapons(text, "weapons.json");
    FAIL() << "accepted " << GetParam().weapon;
  } catch (const ContentError& error) {
    EXPECT_EQ(error.file(), "weapons.json");
    EXPECT_EQ(error.field(), GetParam().field) << error.what();
  }
}

// The # operator turns each argument into text as it was written, so PLAY(1, 2.5) yields
// "magazine": 2.5 and can carry values an int parameter couldn't. Damage stays at 50 and range at
// 300, the reach that the zero of 400 in the last case exceeds.
#define PLAY(interval, magazine)                                             \
  R"("play": {"damage": 50, "spreadDegrees": 0, "fireInterval": )" #interval \
  R"(, "range": 300, "magazine": )" #magazine "}"
// Stops after recoil. The cases that use it directly therefore lack the reserve, reload time and
// sniperRifle keys, and the flight field must still be the one reported.
#define FLIGHT(velocity, drag, zero)                                            \
  R"("muzzleVelocity": )" #velocity R"(, "drag": )" #drag R"(, "zero": )" #zero \
  R"(, "sway": 1, "scope": 8, "recoil": 2)"
// Fills in good flight values, so a case built with it can go wrong only in its reload time or in
// what stands before it.
#define REST(reload) FLIGHT(800, 0.001, 100) R"(, "reserve": 10, "reloadTime": )" #reload R"(, "sniperRifle": true)"

// A bad value is reported by its full path, as with 1.5 on a bar that ends at 1. When play and
// bars are both there or both missing, no single field is at fault and the path stops at
// weapons[0]. A key given twice is reported by its bare name, without the path.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadWeapons,
    testing::Values(
        BadWeapon{R"({"name": "A", "info": "i", )" PLAY(0, 5) ", " REST(1) "}", "weapons[0].play.fireInterval"},
        BadWeapon{R"({"name": "A", "info": "i", )" PLAY(-1, 5) ", " REST(1) "}", "weapons[0].play.fireInterval"},
        BadWeapon{R"({"name": "A", "info": "i", )" PLAY(1, 0) ", " REST(1) "}", "weapons[0].play.magazine"},
        BadWeapon{R"({"name": "A", "info": "i", )" PLAY(1, 2.5) ", " REST(1) "}", "weapons[0].play.magazine"},
        BadWeapon{R"({"name": "A", "info": "i", )" PLAY(1, 5) ", " REST(-0.5) "}", "weapons[0].reloadTime"},
        BadWeapon{R"({"info": "i", )" PLAY(1, 5) ", " REST(1) "}", "weapons[0].name"},
        BadWeapon{R"({"name": "", "info": "i", )" PLAY(1, 5) ", " REST(1) "}", "weapons[0].name"},
        BadWeapon{R"({"name": "A", "info": "i", )" REST(1) "}", "weapons[0]"},
        BadWeapon{R"({"name": "A", "info": "i", "bars": {"damage": 1.5, "accuracy": 0, "fireRate": 0, "range": 0,
                     "ammo": 0}, )" REST(1) "}",
                  "weapons[0].bars.damage"},
        BadWeapon{R"({"name": "A", "info": "i", "bars": {"damage": 1, "accuracy": 0, "fireRate": 0, "range": 0,
                     "ammo": 0}, )" PLAY(1, 5) ", " REST(1) "}",
                  "weapons[0]"},
        BadWeapon{R"({"name": "A", "name": "B", "info": "i", )" PLAY(1, 5) ", " REST(1) "}", "name"},
        BadWeapon{R"(7)", "weapons[0]"},
        // A round that never leaves the muzzle, drag that speeds it up, a zero past its reach.
        BadWeapon{R"({"name": "A", "info": "i", )" PLAY(1, 5) ", " FLIGHT(0, 0.001, 100) "}",
                  "weapons[0].muzzleVelocity"},
        BadWeapon{R"({"name": "A", "info": "i", )" PLAY(1, 5) ", " FLIGHT(800, -0.001, 100) "}", "weapons[0].drag"},
        BadWeapon{R"({"name": "A", "info": "i", )" PLAY(1, 5) ", " FLIGHT(800, 0.001, 400) "}", "weapons[0].zero"}),
    testing_support::CaseNumber());

// A file that can't be opened surfaces as the same ContentError as bad content, so a caller needs
// only one catch for both.
TEST(WeaponData, AFileWithoutWeaponsOrNotJsonIsRefused) {
  EXPECT_THROW(ParseWeapons(R"({"headMultiplier": 2, "weapons": []})", "w.json"), ContentError);
  EXPECT_THROW(ParseWeapons(R"({"weapons": [)", "w.json"), ContentError);
  EXPECT_THROW(ParseWeapons(R"({"headMultiplier": 0.5, "weapons": []})", "w.json"), ContentError);
  EXPECT_THROW(LoadWeapons("/nonexistent/weapons.json"), ContentError);
}

// Per story mission and per weapon: its rounds kill every guard three times over at body-shot
// damage, and one head shot from any sniper rifle kills any guard.
TEST(WeaponData, EveryStoryMissionIsCoveredThreeTimesOverAndASniperHeadshotKills) {
  const WeaponsData data = Authored();
  for (const char* file : {"story_one.json", "story_two.json"}) {
    const StoryData story = LoadStory(kData / "levels" / file, file == std::string("story_one.json") ? 11 : 10);
    for (const auto& mission : story.missions) {
      if (mission.mode == 1) continue;  // survival resupplies as it goes
      const float health = mission.guardStats.health;
      for (const auto& weapon : data.weapons) {
        // Rounds per guard are rounded up, since a fraction of a round kills nobody. With health
        // 100 and damage 40, 2.5 becomes 3, and eight guards then need 3 * 3 * 8 = 72 rounds.
        const long long perGuard = static_cast<long long>(std::ceil(health / weapon.play.damage));
        const long long needed = 3 * perGuard * static_cast<long long>(mission.enemies.size());
        // The magazine and the reserve count together, so a small magazine passes if enough rounds
        // are carried.
        EXPECT_GE(weapon.play.magazine + weapon.reserve, needed)
            << weapon.name << " in " << file << " mission " << mission.mission;
        if (weapon.sniperRifle) {
          // Damage of 50 with a head multiplier of 2 gives 100, which just passes for a guard with
          // 100 health. Raising guard health in a level can therefore fail a weapon nobody
          // touched.
          EXPECT_GE(weapon.play.damage * data.headMultiplier, health)
              << weapon.name << " in " << file << " mission " << mission.mission;
        }
      }
    }
  }
}

}  // namespace
}  // namespace content
