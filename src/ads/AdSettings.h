#pragma once
// The advertising settings authored beside the manager's template: the mode, every network
// identifier, the test device and the Quill game identifier. Loading checks every field and
// throws ContentError naming the file, the field and the fault; nothing half-read is used.

#include <filesystem>
#include <string>
#include <string_view>

#include "ads/AdsManager.h"

struct AdSettings {
  AdMode adMode = AdMode::TestMode;
  std::string androidAppId, iOSAppId;
  std::string androidBanner, androidInterstitial, androidRewardVideo;
  std::string iOSBanner, iOSInterstitial, iOSRewardVideo;
  std::string fbAndroidBanner, fbAndroidInterstitial, fbAndroidRewardVideo;
  std::string fbIosBanner, fbIosInterstitial, fbIosRewardVideo;
  std::string testDeviceId;  // 32 upper-case hexadecimal characters
  std::string quillGameId;

  static AdSettings Load(const std::filesystem::path& file);
  // `fileName` names the source in error messages.
  static AdSettings Parse(std::string_view json, const std::string& fileName);
  // Sets the manager's authored fields, as its template does.
  void ApplyTo(AdsManager& manager) const;
};
