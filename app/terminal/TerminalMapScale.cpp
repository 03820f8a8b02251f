/*
 * Places ground points on a map grid centred on the player and picks the scale to draw it at.
 * ScaleShowingTargets tries MapCell at each scale, while MapScale::Update holds the shown scale
 * steady between frames.
 */
#include "terminal/TerminalMapScale.h"

#include <cmath>

namespace app {

bool MapCell(float x, float z, float playerX, float playerZ, int metresPerColumn, int rows, int columns, int& row,
             int& column) {
  const float scale = static_cast<float>(metresPerColumn);
  const float c = std::round((x - playerX) / scale);
  const float r = std::round((z - playerZ) / (2.0f * scale));
  // Far points stay far without overflowing the int conversion.
  if (std::fabs(c) > 100000.0f || std::fabs(r) > 100000.0f || std::isnan(c) || std::isnan(r)) return false;
  column = columns / 2 + static_cast<int>(c);
  // Rows count downwards, so a larger z gives a smaller row: at 2 m a column, 8 m more of z gives
  // r = 2, two rows above the middle.
  row = rows / 2 - static_cast<int>(r);
  return row >= 0 && row < rows && column >= 0 && column < columns;
}

int ScaleShowingTargets(const std::vector<MapMark>& marks, float playerX, float playerZ, int rows, int columns) {
  for (int scale : kMapScales) {
    bool all = true;
    for (const auto& m : marks) {
      int row = 0, column = 0;
      if (m.kind != MapMark::Kind::Player && !MapCell(m.x, m.z, playerX, playerZ, scale, rows, columns, row, column)) {
        all = false;
        break;
      }
    }
    if (all) return scale;
  }
  return kMapScales[std::size(kMapScales) - 1];
}

int MapScale::Update(int wanted, float seconds) {
  if (!started_) {
    started_ = true;
    shown_ = candidate_ = wanted;
    held_ = 0.0f;
    return shown_;
  }
  if (wanted >= shown_) {
    shown_ = candidate_ = wanted;
    held_ = 0.0f;
  } else if (wanted != candidate_) {
    // Another closer scale restarts the count, and wanting the shown one or a wider one clears it,
    // so the hold must be unbroken.
    candidate_ = wanted;
    held_ = seconds;
  } else {
    held_ += seconds;
  }
  if (candidate_ != shown_ && held_ >= kMapScaleHoldSeconds) {
    shown_ = candidate_;
    held_ = 0.0f;
  }
  return shown_;
}

}  // namespace app
