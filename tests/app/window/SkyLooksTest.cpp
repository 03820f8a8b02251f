/*
 * Loads the authored skies and compares their light, then checks that broken sky files are refused
 * with a message naming the field. Sun and sky light are added before they are weighed, so a sky
 * is judged by its total light.
 */
#include "window/SkyLooks.h"

#include <gtest/gtest.h>

#include "WindowGame.h"
#include "profile/ContentError.h"

namespace app {
namespace {

// The usual Rec. 709 luminance weights, which add up to 1, so white (1, 1, 1) gives 1.
float Brightness(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST(SkyLooks, TheAuthoredSkiesGrowDarkerFromDayToNightAndTheScopeGathersLightAtNight) {
  const SkyLooks looks = LoadSkyLooks(std::filesystem::path(testing::SourceDir()) / "content" / "data" / "skies.json");
  const SkyLook &day = looks.Find("day"), &dusk = looks.Find("dusk"), &night = looks.Find("night");
  EXPECT_GT(Brightness(day.sun + day.skyLight), Brightness(dusk.sun + dusk.skyLight));
  EXPECT_GT(Brightness(dusk.sun + dusk.skyLight), 2.5f * Brightness(night.sun + night.skyLight));
  EXPECT_GT(night.scopeGain, 2.0f);
  // Compares addresses: Find must return the day entry itself, not an equal copy.
  EXPECT_EQ(&looks.Find("noon"), &day);  // an unknown sky is the day's
}

TEST(SkyLooks, ABrokenSkyNamesItsField) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"skies": {"day": {}, "dusk": {}}})", "skies.night: is missing"},
      {R"({"skies": {"day": {"zenith": "blue"}, "dusk": {}, "night": {}}})", "skies.day.zenith: must be a colour"},
      {R"({"skies": {"day": {}, "dusk": {"scopeGain": 0.5}, "night": {}}})", "skies.dusk.scopeGain: must be from 1"},
  };
  for (const auto& [json, expected] : cases) {
    try {
      ParseSkyLooks(json, "skies.json");
      ADD_FAILURE() << "accepted " << json;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace app
