#include "window/StackedLabels.h"

namespace app {

std::vector<LayoutRect> StackLabels(const std::vector<LayoutRect>& wanted, float gap) {
  std::vector<LayoutRect> placed;
  placed.reserve(wanted.size());
  for (LayoutRect label : wanted) {
    // Each move lifts the label clear above one it covered, never to come down on it again,
    // so this ends after at most one move per label already placed.
    for (bool moved = true; moved;) {
      moved = false;
      for (const LayoutRect& other : placed)
        if (label.Overlaps(other)) {
          label.y = other.y - gap - label.height;
          moved = true;
        }
    }
    placed.push_back(label);
  }
  return placed;
}

}  // namespace app
