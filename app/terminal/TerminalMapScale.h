#pragma once
// The scale of the terminal's top-down mission map. A column is worth 1, 2, 5, 10 or 20 m and
// a row two columns (a cell is about twice as tall as it is wide). The map takes the smallest
// scale that shows every target and objective (guards, barrels, mines, the key, the hostage).
// It widens at once, so nothing is ever off the map, and draws in only once the closer choice
// has held for two seconds, so it does not breathe as guards move about its edge.

#include <vector>

#include "HostProbes.h"

namespace app {

inline constexpr int kMapScales[] = {1, 2, 5, 10, 20};
inline constexpr float kMapScaleHoldSeconds = 2.0f;

// The cell of a ground point on a map `rows` by `columns` around the player (who sits in the
// middle); false when it falls outside.
bool MapCell(float x, float z, float playerX, float playerZ, int metresPerColumn, int rows, int columns, int& row,
             int& column);

// The smallest scale that puts every mark but the player's on the map (the largest when none does).
int ScaleShowingTargets(const std::vector<MapMark>& marks, float playerX, float playerZ, int rows, int columns);

class MapScale {
 public:
  // The scale to draw after `seconds` more of play in which `wanted` was the choice.
  int Update(int wanted, float seconds);
  int metresPerColumn() const { return shown_; }
  // Leaving a mission: the next one starts at the scale it asks for.
  void Reset() { started_ = false; }

 private:
  bool started_ = false;
  int shown_ = kMapScales[0];
  int candidate_ = kMapScales[0];
  float held_ = 0.0f;  // seconds the candidate has been the choice
};

}  // namespace app
