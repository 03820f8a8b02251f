/*
 * Keeps the focus as a widget's id and looks it up afresh in the list passed to each call, so no
 * pointer outlives a frame. When that id is not drawn, Move starts again from the top left
 * control.
 */
#include "window/MenuFocus.h"

#include <cmath>
#include <limits>

namespace app {

const DrawnWidget* MenuFocus::Focused(const std::vector<const DrawnWidget*>& drawn) const {
  for (const DrawnWidget* widget : drawn)
    if (widget->id == id_) return widget;
  return nullptr;
}

void MenuFocus::Move(Way way, const std::vector<const DrawnWidget*>& drawn) {
  if (drawn.empty()) return;
  const DrawnWidget* from = Focused(drawn);
  if (!from) {
    // The control nearest the top left corner, reading order.
    const DrawnWidget* first = drawn.front();
    // Tops within a pixel of each other count as one row, where the leftmost wins.
    for (const DrawnWidget* widget : drawn)
      if (widget->rect.y + 1 < first->rect.y ||
          (std::abs(widget->rect.y - first->rect.y) <= 1 && widget->rect.x < first->rect.x))
        first = widget;
    id_ = first->id;
    return;
  }
  const float fromX = from->rect.x + from->rect.width / 2, fromY = from->rect.y + from->rect.height / 2;
  const DrawnWidget* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const DrawnWidget* widget : drawn) {
    if (widget == from) continue;
    const float dx = widget->rect.x + widget->rect.width / 2 - fromX;
    const float dy = widget->rect.y + widget->rect.height / 2 - fromY;
    const float ahead = way == Way::Up ? -dy : way == Way::Down ? dy : way == Way::Left ? -dx : dx;
    const float aside = way == Way::Up || way == Way::Down ? std::abs(dx) : std::abs(dy);
    if (ahead < 1) continue;
    // 100 px straight ahead scores 100, while 40 ahead and 50 aside scores 140 and loses.
    const float score = ahead + 2 * aside;
    if (score < bestScore) {
      bestScore = score;
      best = widget;
    }
  }
  // With nothing that way the focus stays put; it does not wrap round.
  if (best) id_ = best->id;
}

}  // namespace app
