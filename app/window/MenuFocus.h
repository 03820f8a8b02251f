#pragma once
// Moving between the drawn controls with a d-pad: from the focused control to the nearest one
// the way pressed, as a player looking at the screen expects (straight ahead counts more than
// off to a side). The first press only shows where the focus is. Kept apart from SDL and OpenGL
// so it can be tested.

#include <string>
#include <vector>

#include "window/MenuOverlay.h"

namespace app {

class MenuFocus {
 public:
  enum class Way { Up, Down, Left, Right };

  // `drawn`: the controls a player can reach now, as last drawn.
  void Move(Way way, const std::vector<const DrawnWidget*>& drawn);
  // The focused control among those drawn, or null (none yet, or it went away).
  const DrawnWidget* Focused(const std::vector<const DrawnWidget*>& drawn) const;
  void Clear() { id_.clear(); }

 private:
  std::string id_;  // of the focused control: it stays while its label changes
};

}  // namespace app
