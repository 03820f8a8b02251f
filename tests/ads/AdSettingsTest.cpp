// The authored advertising settings: the shipped file and what loading refuses.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "ads/AdsTestbed.h"
#include "profile/ContentError.h"

namespace {

// Pins the shipped file to test mode, so committing it with live advertising switched on fails
// here.
TEST(AdSettings, ShippedFileIsInTestModeWithEveryIdentifier) {
  const AdSettings s = ads_testing::AuthoredSettings();
  EXPECT_EQ(s.adMode, AdMode::TestMode);
  for (const std::string* id : {&s.androidAppId, &s.androidBanner, &s.androidInterstitial, &s.androidRewardVideo,
                                &s.fbAndroidBanner, &s.fbAndroidInterstitial, &s.fbAndroidRewardVideo, &s.quillGameId})
    EXPECT_FALSE(id->empty());
  // The same length the refusal test relies on when it shortens the identifier to 8 characters.
  EXPECT_EQ(s.testDeviceId.size(), 32u);
}

TEST(AdSettings, RefusesWhatCannotBeUsedNamingTheField) {
  // Without the variable the path is relative to the working directory, so the test then has to
  // run from the source root. A file that cannot be opened makes the parse below throw.
  const char* root = std::getenv("LONGSHOT_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(root ? root : ".") / "content/data/ads.json");
  const nlohmann::json good = nlohmann::json::parse(in);

  struct Case {
    const char* what;
    // Makes one change to a valid document, so a refusal can be put down to that change alone.
    std::function<void(nlohmann::json&)> spoil;
    std::string field;
  };
  const Case cases[] = {
      {"missing identifier", [](auto& j) { j.erase("androidBanner"); }, "androidBanner"},
      {"empty identifier", [](auto& j) { j["fbAndroidRewardVideo"] = ""; }, "fbAndroidRewardVideo"},
      {"number for a string", [](auto& j) { j["quillGameId"] = 3581946; }, "quillGameId"},
      {"unknown mode", [](auto& j) { j["adMode"] = "Live"; }, "adMode"},
      {"missing mode", [](auto& j) { j.erase("adMode"); }, "adMode"},
      {"short test device", [](auto& j) { j["testDeviceId"] = "6F2C81D0"; }, "testDeviceId"},
      {"lower-case test device", [](auto& j) { j["testDeviceId"] = "6f259f091a6ea15a4ab553cb90457e35"; },
       "testDeviceId"},
      {"misspelt key", [](auto& j) { j["androidIntersitial"] = "x"; }, "androidIntersitial"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps the damage from adding up.
    nlohmann::json spoilt = good;
    c.spoil(spoilt);
    try {
      AdSettings::Parse(spoilt.dump(), "ads.json");
      // Reached when Parse accepts the spoilt text. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "ads.json");
      EXPECT_EQ(e.field(), c.field);
    }
  }
  // Broken JSON, valid JSON that is not an object, and a missing file must all surface as
  // ContentError, not as the JSON library's own exceptions.
  EXPECT_THROW(AdSettings::Parse("{\"adMode\": ", "ads.json"), ContentError);
  EXPECT_THROW(AdSettings::Parse("[]", "ads.json"), ContentError);
  EXPECT_THROW(AdSettings::Load("/nonexistent/ads.json"), ContentError);

  // A live-mode file loads and reaches the manager's fields.
  nlohmann::json live = good;
  live["adMode"] = "LiveMode";
  const AdSettings s = AdSettings::Parse(live.dump(), "ads.json");
  EXPECT_EQ(s.adMode, AdMode::LiveMode);
}

}  // namespace
