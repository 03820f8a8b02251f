// Any bytes as the advertising settings: either settings the manager can use as they stand
// (every identifier the game reads present, a well-formed test device) or ContentError.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "ads/AdSettings.h"
#include "profile/ContentError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  AdSettings settings;
  try {
    settings = AdSettings::Parse(text, "ads.json");
  } catch (const ContentError& error) {
    FUZZ_CHECK(error.file() == "ads.json");
    return 0;
  }
  FUZZ_CHECK(settings.adMode == AdMode::TestMode || settings.adMode == AdMode::LiveMode);
  for (const std::string* id : {&settings.androidAppId, &settings.androidBanner, &settings.androidInterstitial,
                                &settings.androidRewardVideo, &settings.fbAndroidBanner,
                                &settings.fbAndroidInterstitial, &settings.fbAndroidRewardVideo, &settings.quillGameId})
    FUZZ_CHECK(!id->empty());
  FUZZ_CHECK(settings.testDeviceId.size() == 32);
  for (const char c : settings.testDeviceId) FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
  return 0;
}
