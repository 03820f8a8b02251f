/*
 * Gives the points around a position nearest first, without reading the whole level when the reach
 * is small. Assign files points by square; Search sets up the state that Next then advances,
 * reading rings of squares outward into a heap. Next gives out the heap's top only when no unread
 * ring can hold a nearer point.
 */
#include "platform/fps/CoverMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace fps {
namespace {

constexpr float kSquare = 8.0f;          // metres across a square of ground
constexpr double kMapHalf = 10000.0;     // metres from the origin within which points are filed
constexpr float kRoundingSlack = 0.01f;  // metres: float distances near the map's edge are this exact

bool OnTheMap(const glm::vec3& point) {
  return std::abs(point.x) < kMapHalf && std::abs(point.z) < kMapHalf;  // false for NaN too
}

// Floor, not a plain cast, which would put -3 m and 3 m in the same square 0; here -3 falls in -1.
std::int64_t Square(float coordinate) { return static_cast<std::int64_t>(std::floor(coordinate / kSquare)); }

// The mask keeps a negative row's sign bits out of the column half. Squares on the map run from
// -1250 to 1249, so both halves fit.
std::int64_t Pack(std::int64_t column, std::int64_t row) { return (column << 32) ^ (row & 0xFFFFFFFF); }

// The heap keeps the nearest on top, equally near ones by their order.
bool Farther(const std::pair<float, size_t>& a, const std::pair<float, size_t>& b) { return a > b; }

}  // namespace

void CoverMap::Assign(std::vector<glm::vec3> points) {
  points_ = std::move(points);
  squares_.clear();
  offMap_.clear();
  for (size_t i = 0; i < points_.size(); ++i) {
    if (OnTheMap(points_[i]))
      squares_[Pack(Square(points_[i].x), Square(points_[i].z))].push_back(i);
    else
      offMap_.push_back(i);
  }
  // Indices left from an earlier search would point into the replaced list.
  heap_.clear();
  ringsDone_ = true;
}

void CoverMap::Search(const glm::vec3& from, float reach) {
  heap_.clear();
  from_ = from;
  reach_ = reach;
  ring_ = 0;
  ringsDone_ = true;
  if (!(reach >= 0.0f)) return;
  // Rings of squares pay only while they hold fewer squares than the level holds points.
  const double rings = std::ceil(static_cast<double>(reach) / kSquare) + 1.0;
  // A reach of 20 m gives 4 rings, or 9 × 9 = 81 squares, so a level of 80 points is read whole.
  if (!OnTheMap(from) || (2.0 * rings + 1.0) * (2.0 * rings + 1.0) > static_cast<double>(points_.size())) {
    for (size_t i = 0; i < points_.size(); ++i) Consider(i);
    return;
  }
  // No ring ever reaches these points, so they enter the heap at the start.
  for (const size_t i : offMap_) Consider(i);
  column_ = Square(from.x);
  row_ = Square(from.z);
  const double left = from.x - static_cast<double>(column_) * kSquare,
               near = from.z - static_cast<double>(row_) * kSquare;
  edge_ = static_cast<float>(std::min({left, kSquare - left, near, kSquare - near}));
  ringsDone_ = false;
}

std::optional<CoverMap::Candidate> CoverMap::Next() {
  for (;;) {
    const float bound = ringsDone_ ? std::numeric_limits<float>::infinity() : RingBound(ring_);
    // Strictly less: a point exactly at the bound may tie with an unread one of lower index.
    if (!heap_.empty() && heap_.front().first < bound) {
      std::pop_heap(heap_.begin(), heap_.end(), Farther);
      const auto [distance, index] = heap_.back();
      heap_.pop_back();
      return Candidate{index, distance};
    }
    if (ringsDone_) return std::nullopt;
    if (bound > reach_) {
      // The bound becomes infinite on the next pass, so the rest of the heap drains.
      ringsDone_ = true;
      continue;
    }
    VisitRing(ring_++);
  }
}

float CoverMap::RingBound(int ring) const {
  if (ring == 0) return -std::numeric_limits<float>::infinity();  // its own square comes first
  // With edge_ 3, ring 1 starts at 2.99 m and ring 2 at 10.99 m.
  return edge_ + static_cast<float>(ring - 1) * kSquare - kRoundingSlack;
}

void CoverMap::VisitRing(int ring) {
  const auto visit = [this](std::int64_t dx, std::int64_t dz) {
    if (const auto square = squares_.find(Pack(column_ + dx, row_ + dz)); square != squares_.end())
      for (const size_t i : square->second) Consider(i);
  };
  if (ring == 0) return visit(0, 0);
  for (std::int64_t d = -ring; d <= ring; ++d) {
    visit(d, -ring);
    visit(d, ring);
  }
  // Leaves out the corners read above; reading a square twice would give its points twice.
  for (std::int64_t d = -ring + 1; d < ring; ++d) {
    visit(-ring, d);
    visit(ring, d);
  }
}

void CoverMap::Consider(size_t index) {
  // Height counts here but not in the rings; it can only lengthen the distance, so the ring bound
  // still holds.
  const float distance = glm::length(points_[index] - from_);
  if (!(distance <= reach_)) return;
  heap_.emplace_back(distance, index);
  std::push_heap(heap_.begin(), heap_.end(), Farther);
}

}  // namespace fps
