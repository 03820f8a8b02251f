#include "terminal/TerminalWalk.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

namespace app {
namespace {

// The way a bearing points on the ground plane (x, z).
glm::vec2 Way(float bearingDegrees) {
  const float b = glm::radians(bearingDegrees);
  return {std::sin(b), std::cos(b)};
}

}  // namespace

float MapCellStep(float bearingDegrees, int metresPerColumn) {
  const glm::vec2 way = Way(bearingDegrees);
  const float column = static_cast<float>(std::max(metresPerColumn, 1));
  // Cells crossed per metre walked: a column east or west, a row (two columns) north or south.
  const float cellsPerMetre = std::max(std::abs(way.x) / column, std::abs(way.y) / (2.0f * column));
  return std::min(1.0f / cellsPerMetre, kLongestTapMetres);
}

WalkStep TerminalWalk::Press(int forward, int right, double seconds, const WalkStance& stance) {
  if (forward == 0 && right == 0) return {};
  const float bearing =
      stance.yawDegrees + glm::degrees(std::atan2(static_cast<float>(right), static_cast<float>(forward)));
  const glm::vec2 way = Way(bearing);
  const glm::vec2 here(stance.x, stance.z);
  const bool sameKey = last_ && last_->forward == forward && last_->right == right;
  glm::vec2 target;
  if (sameKey && seconds - last_->seconds < kHeldRepeatSeconds) {
    target = here + way * kHeldLeadMetres;
  } else {
    const float cell = MapCellStep(bearing, stance.metresPerColumn);
    glm::vec2 from = here;
    // Tapped again while the last tap's walk is still under way, facing the same way: one cell
    // past where that one would have stopped.
    if (sameKey && std::abs(std::remainder(bearing - last_->bearingDegrees, 360.0f)) < 1.0f) {
      const float ahead = glm::dot(glm::vec2(last_->targetX, last_->targetZ) - here, way);
      if (ahead > 0.05f) from += way * std::min(ahead, static_cast<float>(kMostTapsAhead - 1) * cell);
    }
    target = from + way * cell;
  }
  last_ = Last{forward, right, seconds, bearing, target.x, target.y};
  // Back into the player's own frame: along the heading and to its right.
  const glm::vec2 ahead = Way(stance.yawDegrees);
  const glm::vec2 side = Way(stance.yawDegrees + 90.0f);
  return {glm::dot(target - here, ahead), glm::dot(target - here, side)};
}

}  // namespace app
