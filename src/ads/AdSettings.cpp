/*
 * Turns authored JSON into an AdSettings value and copies that onto an AdsManager. One table pairs
 * each string key with its member; the unknown-key check and the reading loop both run from it, so
 * the two can't drift apart. Parse fills a local object and returns it after the last check.
 * ApplyTo has to run before the manager's Awake, because Awake derives testMode from adMode.
 */
#include "ads/AdSettings.h"

#include <set>

#include <nlohmann/json.hpp>

#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"

namespace {

// The pointer to member lets one loop write every string setting. A new string setting needs a
// member, a row in the table and a line in ApplyTo.
struct StringField {
  const char* key;
  std::string AdSettings::*field;
  bool required;  // read on this platform: may not be empty
};

// Every identifier the file holds, in the manager's order. iOS identifiers are kept but not read.
const StringField kStringFields[] = {
    {"androidAppId", &AdSettings::androidAppId, true},
    {"iOSAppId", &AdSettings::iOSAppId, false},
    {"androidBanner", &AdSettings::androidBanner, true},
    {"androidInterstitial", &AdSettings::androidInterstitial, true},
    {"androidRewardVideo", &AdSettings::androidRewardVideo, true},
    {"iOSBanner", &AdSettings::iOSBanner, false},
    {"iOSInterstitial", &AdSettings::iOSInterstitial, false},
    {"iOSRewardVideo", &AdSettings::iOSRewardVideo, false},
    {"fbAndroidBanner", &AdSettings::fbAndroidBanner, true},
    {"fbAndroidInterstitial", &AdSettings::fbAndroidInterstitial, true},
    {"fbAndroidRewardVideo", &AdSettings::fbAndroidRewardVideo, true},
    {"fbIosBanner", &AdSettings::fbIosBanner, false},
    {"fbIosInterstitial", &AdSettings::fbIosInterstitial, false},
    {"fbIosRewardVideo", &AdSettings::fbIosRewardVideo, false},
    {"testDeviceId", &AdSettings::testDeviceId, true},
    {"quillGameId", &AdSettings::quillGameId, true},
};

// An empty string passes, so the caller tests the length as well. "AF09" passes and "af09" does
// not.
bool IsUpperHex(const std::string& s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

AdSettings AdSettings::Load(const std::filesystem::path& file) {
  return Parse(ReadAuthoredFile(file, AuthoredKind::Data), file.string());
}

AdSettings AdSettings::Parse(std::string_view json, const std::string& fileName) {
  const nlohmann::json doc = ParseAuthoredJson(json, fileName);
  if (!doc.is_object()) throw ContentError(fileName, "", "must hold one object of settings");

  // adMode is an enum and has no row in the string table, so its key is added by hand.
  std::set<std::string> known{"adMode"};
  for (const auto& f : kStringFields) known.insert(f.key);
  // Runs before the checks for missing keys, so a misspelt key is reported under the name that was
  // written.
  for (const auto& [key, value] : doc.items())
    if (!known.contains(key)) throw ContentError(fileName, key, "is not an advertising setting");

  AdSettings settings;
  const auto mode = doc.find("adMode");
  if (mode == doc.end()) throw ContentError(fileName, "adMode", "is missing");
  if (!mode->is_string() || (*mode != "TestMode" && *mode != "LiveMode"))
    throw ContentError(fileName, "adMode", "must be \"TestMode\" or \"LiveMode\"");
  // The check above leaves two possible values, so whatever is not LiveMode here is TestMode.
  settings.adMode = *mode == "LiveMode" ? AdMode::LiveMode : AdMode::TestMode;

  for (const auto& f : kStringFields) {
    const auto it = doc.find(f.key);
    if (it == doc.end()) throw ContentError(fileName, f.key, "is missing");
    if (!it->is_string()) throw ContentError(fileName, f.key, "must be a string");
    CheckAuthoredText(it->get_ref<const std::string&>(), AuthoredText::Identifier, fileName, f.key);
    settings.*f.field = it->get<std::string>();
    // A key that is not required must still be present and hold a string; the flag only adds the
    // test for empty text.
    if (f.required && (settings.*f.field).empty()) throw ContentError(fileName, f.key, "must not be empty");
  }
  if (settings.testDeviceId.size() != 32 || !IsUpperHex(settings.testDeviceId))
    throw ContentError(fileName, "testDeviceId", "must be 32 upper-case hexadecimal characters");
  return settings;
}

void AdSettings::ApplyTo(AdsManager& manager) const {
  manager.adMode = adMode;
  manager.androidAppId = androidAppId;
  manager.iOSAppId = iOSAppId;
  manager.androidBanner = androidBanner;
  manager.androidInterstitial = androidInterstitial;
  manager.androidRewardVideo = androidRewardVideo;
  manager.iOSBanner = iOSBanner;
  manager.iOSInterstitial = iOSInterstitial;
  manager.iOSRewardVideo = iOSRewardVideo;
  manager.fbAndroidBanner = fbAndroidBanner;
  manager.fbAndroidInterstitial = fbAndroidInterstitial;
  manager.fbAndroidRewardVideo = fbAndroidRewardVideo;
  manager.fbIosBanner = fbIosBanner;
  manager.fbIosInterstitial = fbIosInterstitial;
  manager.fbIosRewardVideo = fbIosRewardVideo;
  manager.testDeviceId = testDeviceId;
  manager.quillGameId = quillGameId;
}
