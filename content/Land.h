#pragma once
// The land round a mission's arena: hills from noise out to the horizon, flat wherever the
// level is played (inside the outline of everything it places, and a margin round it), so
// every route, post and line of sight stays as the level data has it; water where the
// scenery asks for it; and props strewn over the hills. Built when the level is first shown,
// so the levels not played cost nothing. The hills are a heightfield collider on the ground
// layer: what stops a round or a look is exactly what is drawn.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "content/LevelData.h"
#include "content/Scenery.h"
#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"

namespace content {

inline constexpr float kLandSpacing = 5.0f;  // metres between the land's samples
inline constexpr int kLandSamples = 257;     // along each side: 1,280 m, past the farthest draw distance
inline constexpr float kFlatMargin = 18.0f;  // metres of flat land kept round what the level places

// Which outline of a mission: round everything it places but its props (the land is flat in
// and round it), or round what moves or is shot at only (the spawn, the guards' posts, routes
// and flank routes, cover, barrels, mines, the hostage and key, ramps), inside which every line
// a look or a round travels in play runs.
enum class Outline { Flat, Moving };

// The corners of the smallest convex outline, seen from above (x, z), anticlockwise.
std::vector<glm::vec2> PlayOutline(const MissionData& data, Outline which = Outline::Flat);

// Metres from `p` to the outline (0 inside it).
float OutsideBy(const std::vector<glm::vec2>& outline, glm::vec2 p);

// The land's heights for a mission, on kLandSamples x kLandSamples samples round the origin.
std::shared_ptr<engine::Heightfield> MakeLand(const MissionData& data, const TerrainData& terrain);

class Land final : public engine::Component {
 public:
  MissionData mission;  // what is played on the land, kept flat
  MissionScenery scenery;

 protected:
  void Awake() override;
};

}  // namespace content
