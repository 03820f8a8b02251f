#pragma once
// Free coins on the menu screens: 50 cash for a watched rewarded video. Every screen asks in
// the ads manager's one network order, pays each raised reward flag once, and tells the
// player when no video could play.

#include "ads/AdsManager.h"

inline constexpr int kFreeCoins = 50;
inline constexpr const char* kFreeCoinsMessage = "You received coins 50 cash";
inline constexpr const char* kNoVideoMessage = "No video found! Try again later.";

// Starts a rewarded video for `purpose`. False when there is no ads manager or no network
// has a video: the screen then runs its own no-video path.
inline bool AskForFreeCoinsVideo(int purpose, void (AdsManager::*showQuill)()) {
  AdsManager* ads = AdsManager::instance.get();
  return ads && ads->AskForRewardedVideo(purpose, showQuill);
}

// True once for each raising of the ads manager's `flag`, which it lowers.
inline bool TakeRewardFlag(bool AdsManager::*flag) {
  AdsManager* ads = AdsManager::instance.get();
  if (!ads || !(ads->*flag)) return false;
  ads->*flag = false;
  return true;
}
