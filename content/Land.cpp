/*
 * Makes the ground for one mission and scatters props over it. PlayOutline wraps the places the
 * level uses in a convex hull, OutsideBy measures how far a point lies outside that hull, and
 * MakeLand uses the distance to keep the play flat while hills rise beyond it. Land::Awake gives
 * the heights to the collider and uses the same kind of outline to keep props clear of the play.
 * The hull's corners run anticlockwise in x and z, which the inside test relies on.
 */
#include "content/Land.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/GameContent.h"
#include "content/SceneKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/fps/Layers.h"

namespace content {
namespace {

// Positive when b lies to the left of the line from o to a, negative to the right, and 0 when the
// three are in line.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Eases from 0 to 1 with no slope at either end, so blended land shows no crease. Smooth(0, 10,
// 2.5) has t = 0.25 and gives 0.0625 * 2.5, about 0.156. `from` and `to` must differ, as their
// difference is the divisor.
float Smooth(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

// Gives 0 inside, otherwise the distance to the nearest edge. An empty outline is far from
// everything, so nothing is flattened for it; one or two points have no inside, only a distance.
float OutsideBy(const std::vector<glm::vec2>& outline, glm::vec2 p) {
  if (outline.empty()) return 1e9f;
  if (outline.size() == 1) return glm::distance(outline[0], p);
  bool inside = outline.size() >= 3;
  float nearest = 1e9f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    // A point to the right of even one edge is outside. This holds only for convex, anticlockwise
    // corners.
    if (Cross(a, b, p) < 0) inside = false;
    const glm::vec2 ab = b - a;
    // The nearest place on the edge, as a share of its length from a, held to the edge's ends. An
    // edge of no length uses its start, which avoids dividing by zero.
    const float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    nearest = std::min(nearest, glm::distance(a + ab * t, p));
  }
  return inside ? 0.0f : nearest;
}

std::vector<glm::vec2> PlayOutline(const MissionData& d, Outline which) {
  std::vector<glm::vec2> points;
  const auto add = [&](const glm::vec3& p) { points.push_back({p.x, p.z}); };
  add(d.spawn);
  for (const auto& g : d.guards) {
    add(g.post);
    for (const auto& p : g.patrol) add(p);
    if (g.alarmPost) add(*g.alarmPost);
  }
  for (const auto& list : {d.cover, d.barrels, d.mines, d.spawnPoints, d.routes.key, d.routes.hostage})
    for (const auto& p : list) add(p);
  if (d.cutScene)
    for (const auto& p : d.cutScene->path) add(p);
  if (d.hostage) {
    add(d.hostage->position);
    add(d.hostage->key);
  }
  for (const auto& box : d.boxes) {
    // A box counts by its four turned corners, so a long wall is covered to its ends.
    if (which == Outline::Moving || box.prop) continue;
    const glm::quat turn = Yaw(box.yaw);
    for (float sx : {-0.5f, 0.5f})
      for (float sz : {-0.5f, 0.5f}) add(box.base + turn * glm::vec3(box.size.x * sx, 0, box.size.z * sz));
  }
  for (const auto& ramp : d.ramps) {
    add(ramp.foot);
    add(ramp.top);
  }
  // The flank routes keep to the flat margin round the rest.
  if (which == Outline::Moving)
    for (const auto& route : d.flankRoutes)
      for (const auto& p : route) add(p);
  // Andrew's monotone chain.
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Sorting has put equal points side by side, which unique needs. Fewer than three points make no
  // hull and are returned as they are.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<glm::vec2> hull(2 * points.size());
  size_t k = 0;
  // The lower side, from left to right. A corner goes when the path does not turn left at it; `<=
  // 0` also drops points along a straight edge, so (1,0) goes between (0,0) and (2,0).
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The upper side, back from right to left. The limit t stops it from removing corners of the
  // finished lower side.
  for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  // The second pass ends on the starting point again, so that repeat is cut off.
  hull.resize(k - 1);
  return hull;
}

std::shared_ptr<engine::Heightfield> MakeLand(const MissionData& data, const TerrainData& terrain) {
  auto field = std::make_shared<engine::Heightfield>();
  field->columns = field->rows = kLandSamples;
  field->spacing = kLandSpacing;
  field->heights.resize(static_cast<size_t>(kLandSamples) * static_cast<size_t>(kLandSamples));
  const std::vector<glm::vec2> outline = PlayOutline(data);
  // Only the remainder reaches the noise, so seeds 7 and 1007 roll the same hills, though their
  // props differ.
  const float seed = static_cast<float>(terrain.seed % 1000) * 1.618f;
  const float half = 0.5f * static_cast<float>(kLandSamples - 1) * kLandSpacing;
  for (int row = 0; row < kLandSamples; ++row)
    for (int column = 0; column < kLandSamples; ++column) {
      const float x = static_cast<float>(column) * kLandSpacing - half,
                  z = static_cast<float>(row) * kLandSpacing - half;
      const float rolling = stb_perlin_fbm_noise3(x * 0.006f, seed, z * 0.006f, 2.0f, 0.5f, 4);  // about -1 to 1
      const float ridges = stb_perlin_ridge_noise3(x * 0.003f, seed + 7.0f, z * 0.003f, 2.0f, 0.5f, 1.0f, 3);
      const float far = Smooth(kArenaHalfWidth + 20.0f, kArenaHalfWidth + 360.0f, std::sqrt(x * x + z * z));
      // The ridges count only beyond kArenaHalfWidth + 20, 350 m from the middle, and grow to full
      // strength at 690 m.
      float h = terrain.hills * (0.45f + 0.4f * rolling) + terrain.hills * 1.6f * far * ridges * ridges;
      // The ring of walls sinks into the hills, which a round or a look meets before it.
      h = std::max(h,
                   5.5f * Smooth(kArenaHalfWidth - 50.0f, kArenaHalfWidth - 4.0f, std::max(std::abs(x), std::abs(z))));
      // Flattening follows the hills and the raised ring, so it takes both down to 0 within
      // kFlatMargin of the play; full height returns 70 m further out. Water comes after it and so
      // cuts through flat ground too.
      h *= Smooth(kFlatMargin, kFlatMargin + 70.0f, OutsideBy(outline, {x, z}));
      if (terrain.water) {
        const float along = terrain.water->alongX ? x : z;
        // Negative outside the band. For a band from 100 to 140, a point at 110 is 10 m inside and
        // reaches the full -4; at 100 itself the blend is 0.216, so flat ground there is at about
        // -0.86.
        const float into = std::min(along - terrain.water->from, terrain.water->to - along);  // metres inside the band
        h = glm::mix(h, -4.0f, Smooth(-3.0f, 7.0f, into));
      }
      field->heights[static_cast<size_t>(row) * static_cast<size_t>(kLandSamples) + static_cast<size_t>(column)] = h;
    }
  return field;
}

void Land::Awake() {
  const std::shared_ptr<engine::Heightfield> field = MakeLand(mission, scenery.terrain);
  gameObject().layer = fps::kGroundLayer;
  gameObject().AddComponent<engine::HeightfieldCollider>().field = field;
  auto& look = gameObject().AddComponent<engine::Renderer>();
  look.mesh = "land";
  look.material = "land";

  // Props on the hills, never on the flat where the level is played, nor in the water.
  const std::vector<glm::vec2> outline = PlayOutline(mission);
  std::uint32_t state = scenery.terrain.seed * 2654435761u + 12345u;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is from 0 to just under 1. The sequence
    // depends on the seed alone, so a mission gets the same props each time, and an added or moved
    // draw shifts all that follow.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  int n = 0;
  constexpr float kClear = kFlatMargin + 12.0f;  // metres from the play the nearest props keep
  for (const ScatterData& scatter : scenery.scatter) {
    // Props kept to a band along the play land on few of the spots tried over the whole land.
    const int most = scatter.count * (scatter.within > 0 ? 100 : 20);
    // The limit on tries ends the loop when too few spots fit, so fewer than `count` props may
    // stand.
    for (int placed = 0, tries = 0; placed < scatter.count && tries < most; ++tries) {
      // The square root favours the outer rings, which hold more ground. Spots lie 40 to 420 m
      // from the middle.
      const float angle = next() * 6.2831853f, reach = 40.0f + 380.0f * std::sqrt(next());
      const glm::vec2 at(std::sin(angle) * reach, std::cos(angle) * reach);
      const float y = field->HeightAt(at.x, at.y);
      const float off = OutsideBy(outline, at);
      if (off < kClear || y < 0.3f || (scatter.within > 0 && off > kClear + scatter.within)) continue;
      auto& prop = gameObject().CreateChild("Prop " + std::to_string(++n));
      // Sunk by 0.1 so that a slope is less likely to leave a gap under the prop.
      prop.transform().localPosition = {at.x, y - 0.1f, at.y};
      prop.transform().localRotation = Yaw(next() * 360.0f);
      auto& renderer = prop.AddComponent<engine::Renderer>();
      renderer.mesh = scatter.model;
      renderer.material = scatter.model;
      renderer.scale = scatter.scale * (0.7f + 0.3f * next());
      ++placed;
    }
  }
}

}  // namespace content
