#pragma once
// The Quill network's SDK: full-screen video placements addressed by name. Once initialised
// with the game's identifier it keeps every placement loaded on its own (a placement is
// loaded again after each show or failed load); the game asks whether one is ready and
// shows it. Results reach the show options' callback on the main thread, between frames.

#include <functional>
#include <string>
#include <string_view>

namespace adsdk {

enum class ShowResult { Finished, Skipped, Failed };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class Quill {
 public:
  Quill() = delete;

  static constexpr std::string_view DefaultPlacement = "video";
  static constexpr std::string_view RewardedPlacement = "rewardedVideo";

  static void Initialize(const std::string& gameId, bool testMode = false);
  static bool IsInitialized();
  static bool IsReady();  // the default placement
  static bool IsReady(std::string_view placement);
  static void Show();  // the default placement; nothing when it is not ready
  // A placement that is not ready reports Failed.
  static void Show(std::string_view placement, ShowOptions options);
};

}  // namespace adsdk
