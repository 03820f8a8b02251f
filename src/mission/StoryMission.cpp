/*
 * Looks up a story's stored mission and names it in analytics events.
 */
#include "mission/StoryMission.h"

#include "platform/kits/Analytics.h"
#include "profile/PlayerRecordsManager.h"

int CurrentMissionOf(int map) {
  if (map == 1) return PlayerRecordsManager::GetCurrentLevelOfStoryOne();
  if (map == 2) return PlayerRecordsManager::GetCurrentLevelOfStoryTwo();
  return 0;
}

void SendLevelEvent(const std::string& prefix, int map) {
  // Checked first, so the 0 that CurrentMissionOf returns for other stories is never sent.
  if (map != 1 && map != 2) return;
  auto* analytics = kits::Analytics::instance();
  if (!analytics) return;
  analytics->SendEvent(prefix + std::to_string(map), {{"level_index", std::to_string(CurrentMissionOf(map))}});
}
