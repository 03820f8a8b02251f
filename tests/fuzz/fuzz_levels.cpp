// Any bytes as a story's level data: either missions the gameplay scene can build (one per
// mission number, in order, every count and position usable) or ContentError.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "content/LevelData.h"
#include "profile/ContentError.h"

namespace {

// Each input is parsed twice, for a story of 11 missions and then for one of 10. A refusal must be
// a ContentError naming the file it was given; any other exception escapes and ends the run as a
// crash. An accepted story is walked mission by mission, with Finite applied to its positions and
// sizes, because NaN or infinity could get past a plain range check.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Story one holds survival as mission 11; story two has ten missions.
  for (const int expected : {11, 10}) {
    content::StoryData story;
    try {
      story = content::ParseStory(text, "story.json", expected);
    } catch (const ContentError& error) {
      FUZZ_CHECK(error.file() == "story.json");
      // Moves on to the next count instead of returning, since text refused for 11 missions may
      // still be a valid story of 10.
      continue;
    }
    FUZZ_CHECK(static_cast<int>(story.missions.size()) == expected);
    for (std::size_t i = 0; i < story.missions.size(); ++i) {
      const content::MissionData& m = story.missions[i];
      // Index 0 must hold mission 1 and index 9 mission 10, so a gap, a duplicate or a swapped
      // pair fails here.
      FUZZ_CHECK(m.mission == static_cast<int>(i) + 1);
      FUZZ_CHECK(m.mode == 0 || m.mode == 1);
      FUZZ_CHECK(m.gameType == 0 || m.gameType == 1);
      FUZZ_CHECK(m.killing >= 0 && m.killing <= 2);
      FUZZ_CHECK(std::isfinite(m.minutes) && std::isfinite(m.seconds) && std::isfinite(m.spawnYaw));
      FUZZ_CHECK(m.minutes >= 0 && m.seconds >= 0);
      FUZZ_CHECK(Finite(m.spawn));
      for (const auto* list : {&m.enemies, &m.barrels, &m.mines, &m.spawnPoints})
        for (const glm::vec3& p : *list) FUZZ_CHECK(Finite(p));
      FUZZ_CHECK(m.maxEnemies >= 0);
      // Guards run parallel to enemies, one entry for each position.
      FUZZ_CHECK(m.guards.size() == m.enemies.size());
      // Boxes and ramps share a single limit, so neither list may use it up alone and leave the
      // other to exceed it.
      FUZZ_CHECK(m.boxes.size() + m.ramps.size() <= static_cast<std::size_t>(content::kMaxBoxes));
      for (const auto& box : m.boxes)
        FUZZ_CHECK(Finite(box.base) && Finite(box.size) && box.size.x > 0 && box.size.y > 0 && box.size.z > 0);
      for (const auto& ramp : m.ramps)
        FUZZ_CHECK(Finite(ramp.foot) && Finite(ramp.top) && ramp.width > 0 && ramp.top != ramp.foot);
      for (const auto& guard : m.guards)
        for (const glm::vec3& p : guard.patrol) FUZZ_CHECK(Finite(p));
      for (const auto* list : {&m.cover, &m.routes.key, &m.routes.hostage})
        for (const glm::vec3& p : *list) FUZZ_CHECK(Finite(p));
      FUZZ_CHECK(m.maxAdvancing >= 0);
      if (m.cutScene) {
        FUZZ_CHECK(m.cutScene->path.size() >= 2);
        // Infinity would pass the comparison with zero, hence the separate finite test.
        FUZZ_CHECK(std::isfinite(m.cutScene->speed) && m.cutScene->speed > 0);
        FUZZ_CHECK(m.cutScene->skipTime >= 0);
      }
    }
  }
  return 0;
}
