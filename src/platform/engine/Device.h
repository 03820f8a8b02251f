#pragma once
// The device the game runs on. Calls are recorded so that tests and the host can see them.

#include <string>
#include <vector>

namespace engine {

constexpr int kSleepTimeoutNeverSleep = -1;

class Device {
 public:
  void OpenURL(std::string address) { openedAddresses.push_back(std::move(address)); }
  void Quit() { quitRequested = true; }
  void Vibrate() { ++vibrations; }
  // Graphics quality level; the expensive changes may wait (they do nothing here).
  void SetQualityLevel(int level, bool applyExpensiveChanges) {
    qualityLevel = level;
    lastQualityApplyExpensive = applyExpensiveChanges;
  }

  // The height the player chose to draw the game at (506, 720 or 1080); 0: the screen's own.
  void SetResolution(int height) { resolutionHeight = height; }

  int screenWidth = 1280;
  int screenHeight = 720;
  int sleepTimeout = 0;  // seconds before the screen dims; kSleepTimeoutNeverSleep: never
  int qualityLevel = 0;
  int resolutionHeight = 0;
  bool lastQualityApplyExpensive = true;
  std::string applicationIdentifier = "com.longshot.game";

  std::vector<std::string> openedAddresses;
  bool quitRequested = false;
  int vibrations = 0;
};

}  // namespace engine
