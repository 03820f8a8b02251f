#pragma once
// Where the window puts each widget: authored regions per panel, in a 1280 x 720 reference
// frame scaled to the window. A widget with a rect of its own takes it; the others flow, in
// scene order, down (or across) the region of the nearest panel that has one. Kept apart
// from SDL and OpenGL so it can be tested.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace app {

struct LayoutRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool Overlaps(const LayoutRect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

// The smallest rect round both.
inline LayoutRect Round(const LayoutRect& a, const LayoutRect& b) {
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

struct LayoutRegion {
  LayoutRect rect;
  bool across = false;      // flow left to right instead of top to bottom
  float rowHeight = 44;     // height of a widget flowed down
  float columnWidth = 200;  // width of a widget flowed across, or of a wrapped column
  float gap = 8;            // space between flowed widgets
  bool centred = false;     // texts stand in the middle of their place (a clock)
  // The column stands on the rect's foot (a corner of the mission's view above the banner),
  // and what no longer fits (large text) pushes it up instead of starting another column.
  bool standsOnFoot = false;
};

struct WidgetLayout {
  float referenceWidth = 1280, referenceHeight = 720;
  LayoutRegion fallback;                       // panels with no region of their own
  std::map<std::string, LayoutRegion> panels;  // by panel path ("LevelSelection/StoryOne" or "MainMenu")
  std::map<std::string, LayoutRect> widgets;   // by widget path, the same way
};

// Throws ContentError naming the file and the field.
WidgetLayout LoadWidgetLayout(const std::filesystem::path& file);
WidgetLayout ParseWidgetLayout(std::string_view json, const std::string& fileName);

// "Canvas/MainMenu/Play": the names of the widget's object and its parents.
std::string ObjectPath(const engine::GameObject& object);

// The rect a widget at that object path takes as its own, or null when it flows in a region.
const LayoutRect* OwnRect(const WidgetLayout& layout, const std::string& path);
// The region a widget flows in: that of its nearest panel with one, else the fallback.
const LayoutRegion& RegionOf(const WidgetLayout& layout, const engine::GameObject& widgetObject);

struct PlacedWidget {
  engine::Component* widget = nullptr;
  std::string id;        // unique among the placed widgets: the object path, numbered on a repeat
  LayoutRect rect;       // in window pixels
  bool centred = false;  // a text drawn in the middle of its rect
};

// The height in window pixels a widget needs at a width in window pixels (a text that wraps
// onto more lines than its row holds), or 0 for its row's height.
using WidgetHeight = std::function<float(engine::Component& widget, float width)>;

// Places the widgets in a window of the given size (pixels), keeping the reference aspect.
// A widget flowed down takes the height it needs when that is more than its row's; a text
// that wraps takes half a row more, so it stands as clear of what follows as one line does.
std::vector<PlacedWidget> PlaceWidgets(const WidgetLayout& layout, const std::vector<engine::Component*>& widgets,
                                       float windowWidth, float windowHeight, const WidgetHeight& heightOf = {});

}  // namespace app
