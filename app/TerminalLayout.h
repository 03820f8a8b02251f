#pragma once
// Where the terminal puts each widget: texts and bars on their own lines, buttons and
// toggles flowing side by side. Kept apart from ncurses so it can be tested.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace app {

struct LaidOutWidget {
  engine::Component* widget = nullptr;
  std::string drawn;   // sanitised, as it appears on screen
  int row = 0;         // from the top of the widget area
  int column = 0;
  int width = 0;       // columns it takes
  bool focusable = false;
};

// Display columns a sanitised UTF-8 string takes.
int DisplayWidth(const std::string& text);

// Lays the widgets out in a box `width` columns wide.
std::vector<LaidOutWidget> LayOut(const std::vector<engine::Component*>& widgets, int width);

// The text drawn for one widget ("[ Play ]", "[x] Sound", "Music <=====-----> 0.5").
std::string DrawnWidget(engine::Component& widget, bool editing);

}  // namespace app
