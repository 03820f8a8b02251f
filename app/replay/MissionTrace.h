#pragma once
// What a mission showed, folded into one hash: every log line and analytics event in order,
// then how it ended (its phase), what it paid, and where everything in it stood at the end. A
// recording and its playback fold the same things the same way, so equal hashes mean the
// same mission, in any host and any build.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kits/Analytics.h"
#include "replay/ReplayFile.h"

namespace engine {
class Engine;
}

namespace app {

class MissionTrace {
 public:
  // Starts a trace of the mission about to begin, from the pay the profile holds now.
  explicit MissionTrace(engine::Engine& engine);

  void AddLogLine(std::string_view line);
  void AddEvent(const kits::AnalyticsEvent& event);

  // The mission's phase now ("completed", "failed", ...), and the final hash; call once, while
  // the mission's scene still stands.
  struct Ending {
    std::string outcome;
    std::string hash;
  };
  Ending End() const;

 private:
  engine::Engine& engine_;
  std::int32_t cashAtStart_ = 0;
  Fnv64 seen_;
};

// Every active object's name, position and rotation, bit for bit, in walk order: two runs of
// the same steps give the same value, and any drift shows in the first step it happens.
std::string WorldStateHash(const engine::Engine& engine);

}  // namespace app
