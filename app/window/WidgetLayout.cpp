/*
 * Turns authored layout JSON into range-checked regions and rects, then gives each widget in a
 * list its place in the window. Parsing stops at the first bad field with a ContentError, so
 * placement can rely on the ranges of a parsed layout. To place a widget, its object path is
 * looked up by its tail: a rect of its own wins, then the nearest ancestor with a region, then the
 * fallback. Flowing is reckoned in reference units, and each rect is scaled to window pixels as it
 * is stored. The whole placement runs a second time when a region flowing down spills into further
 * columns.
 */
#include "window/WidgetLayout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"

namespace app {
namespace {

using nlohmann::json;

float Number(const json& v, const std::string& file, const std::string& field, float least, float most) {
  if (!v.is_number()) throw ContentError(file, field, "must be a number");
  // Tested as a double before narrowing, both limits included. A NaN would pass both comparisons,
  // so the finite test has to stand beside them. The message prints the limits as integers, so
  // callers should pass whole ones.
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < least || d > most)
    throw ContentError(
        file, field,
        "must be from " + std::to_string(static_cast<int>(least)) + " to " + std::to_string(static_cast<int>(most)));
  return static_cast<float>(d);
}

LayoutRect Rect(const json& v, const std::string& file, const std::string& field) {
  if (!v.is_array() || v.size() != 4) throw ContentError(file, field, "must be a rect [x, y, width, height]");
  LayoutRect r;
  r.x = Number(v[0], file, field + "[0]", -4000, 4000);
  r.y = Number(v[1], file, field + "[1]", -4000, 4000);
  // Position may be negative, but a size is at least 1, so a parsed rect is never empty or inside
  // out.
  r.width = Number(v[2], file, field + "[2]", 1, 4000);
  r.height = Number(v[3], file, field + "[3]", 1, 4000);
  return r;
}

LayoutRegion Region(const json& v, const std::string& file, const std::string& field) {
  if (!v.is_object()) throw ContentError(file, field, "must be an object with a rect");
  // Only the rect is required; an absent field keeps the default LayoutRegion gives it.
  LayoutRegion region;
  if (!v.contains("rect")) throw ContentError(file, field + ".rect", "is missing");
  region.rect = Rect(v.at("rect"), file, field + ".rect");
  if (v.contains("flow")) {
    const json& flow = v.at("flow");
    if (!flow.is_string() || (flow != "down" && flow != "across"))
      throw ContentError(file, field + ".flow", "must be \"down\" or \"across\"");
    region.across = flow == "across";
  }
  if (v.contains("rowHeight")) region.rowHeight = Number(v.at("rowHeight"), file, field + ".rowHeight", 8, 400);
  if (v.contains("columnWidth"))
    region.columnWidth = Number(v.at("columnWidth"), file, field + ".columnWidth", 8, 2000);
  if (v.contains("gap")) region.gap = Number(v.at("gap"), file, field + ".gap", 0, 200);
  if (v.contains("centred")) {
    if (!v.at("centred").is_boolean()) throw ContentError(file, field + ".centred", "must be true or false");
    region.centred = v.at("centred").get<bool>();
  }
  if (v.contains("anchor")) {
    const json& anchor = v.at("anchor");
    if (!anchor.is_string() || (anchor != "top" && anchor != "bottom"))
      throw ContentError(file, field + ".anchor", "must be \"top\" or \"bottom\"");
    region.standsOnFoot = anchor == "bottom";
  }
  return region;
}

// The entry whose key is the longest match of the path's tail at a name boundary.
template <class Map>
const typename Map::mapped_type* TailMatch(const Map& entries, const std::string& path) {
  // For "Canvas/MainMenu/Play" both "Play" and "MainMenu/Play" match and the longer wins, while
  // "Menu/Play" is refused because the character before it is not a slash. The result points into
  // the map, so it lasts only as long as the entry does.
  const typename Map::mapped_type* best = nullptr;
  size_t bestLength = 0;
  for (const auto& [key, value] : entries) {
    // The first test keeps the size subtraction below from wrapping round; the second also drops
    // an empty key, since the best length starts at 0.
    if (key.size() > path.size() || key.size() <= bestLength) continue;
    if (path.compare(path.size() - key.size(), key.size(), key) != 0) continue;
    if (key.size() < path.size() && path[path.size() - key.size() - 1] != '/') continue;
    best = &value;
    bestLength = key.size();
  }
  return best;
}

}  // namespace

WidgetLayout ParseWidgetLayout(std::string_view text, const std::string& fileName) {
  const json document = ParseAuthoredJson(text, fileName);
  if (!document.is_object()) throw ContentError(fileName, "", "must hold an object");
  WidgetLayout layout;
  if (document.contains("reference")) {
    const json& size = document.at("reference");
    if (!size.is_array() || size.size() != 2) throw ContentError(fileName, "reference", "must be [width, height]");
    // The lower limits keep the divisions by the reference size in PlaceWidgets away from zero.
    layout.referenceWidth = Number(size[0], fileName, "reference[0]", 160, 8000);
    layout.referenceHeight = Number(size[1], fileName, "reference[1]", 120, 8000);
  }
  // Required because RegionOf must return a reference even when no ancestor has a panel entry.
  if (!document.contains("fallback")) throw ContentError(fileName, "fallback", "is missing");
  layout.fallback = Region(document.at("fallback"), fileName, "fallback");
  if (document.contains("panels")) {
    const json& panels = document.at("panels");
    if (!panels.is_object()) throw ContentError(fileName, "panels", "must be an object");
    for (const auto& [name, region] : panels.items()) layout.panels[name] = Region(region, fileName, "panels." + name);
  }
  if (document.contains("widgets")) {
    const json& widgets = document.at("widgets");
    if (!widgets.is_object()) throw ContentError(fileName, "widgets", "must be an object");
    for (const auto& [name, rect] : widgets.items()) layout.widgets[name] = Rect(rect, fileName, "widgets." + name);
  }
  return layout;
}

WidgetLayout LoadWidgetLayout(const std::filesystem::path& file) {
  return ParseWidgetLayout(ReadAuthoredFile(file, AuthoredKind::Layout), file.string());
}

std::string ObjectPath(const engine::GameObject& object) {
  std::string path = object.name;
  for (const engine::GameObject* at = object.parent(); at; at = at->parent()) path.insert(0, at->name + "/");
  return path;
}

const LayoutRect* OwnRect(const WidgetLayout& layout, const std::string& path) {
  return TailMatch(layout.widgets, path);
}

const LayoutRegion& RegionOf(const WidgetLayout& layout, const engine::GameObject& widgetObject) {
  // Starts at the parent, so a widget's own name never selects a panel. Nearness beats key length:
  // a short key matching the parent is taken before a longer one matching the grandparent.
  for (const engine::GameObject* at = widgetObject.parent(); at; at = at->parent())
    if (const LayoutRegion* region = TailMatch(layout.panels, ObjectPath(*at))) return *region;
  return layout.fallback;
}

std::vector<PlacedWidget> PlaceWidgets(const WidgetLayout& layout, const std::vector<engine::Component*>& widgets,
                                       float windowWidth, float windowHeight, const WidgetHeight& heightOf) {
  // The reference frame keeps its aspect, scaled to fit and centred.
  const float scale =
      std::max(0.01f, std::min(windowWidth / layout.referenceWidth, windowHeight / layout.referenceHeight));
  // A 1920 x 1200 window over a 1280 x 720 reference scales by 1.5, leaving offsets of 0 across
  // and 60 down. The floor of 0.01 on the scale keeps the division by it below valid for a window
  // of no size.
  const float offsetX = (windowWidth - layout.referenceWidth * scale) / 2;
  const float offsetY = (windowHeight - layout.referenceHeight * scale) / 2;
  const auto toWindow = [&](const LayoutRect& r) {
    return LayoutRect{offsetX + r.x * scale, offsetY + r.y * scale, r.width * scale, r.height * scale};
  };

  struct Flow {
    float along = 0;              // taken in the flow's direction
    float across = 0;             // columns (or rows) filled before this one
    std::vector<size_t> members;  // the placed widgets flowed in it
  };
  // Keyed by the region's address, so panels that resolve to the same entry share one flow and
  // follow on from each other.
  std::map<const LayoutRegion*, Flow> used;
  // Regions flowing down whose widgets fill more than one column: each column, the first
  // too, is then a column's width, or the first one's widgets would reach under the next.
  std::set<const LayoutRegion*> columned;
  std::map<std::string, int> seen;
  std::vector<PlacedWidget> placed;
  const auto firstColumnWidth = [&](const LayoutRegion& region) {
    return columned.contains(&region) ? region.columnWidth : region.rect.width;
  };
  const auto place = [&] {
    // All results of an earlier pass are dropped; only `columned` carries over, and it is what
    // makes the second pass differ.
    used.clear();
    seen.clear();
    placed.clear();
    for (auto* widget : widgets) {
      PlacedWidget out;
      out.widget = widget;
      const std::string path = ObjectPath(widget->gameObject());
      const int repeat = seen[path]++;
      // The first widget on a path keeps the bare path, the second gets "#1", the third "#2".
      out.id = repeat ? path + "#" + std::to_string(repeat) : path;
      // A widget with its own rect takes no room in any flow and leaves `centred` false.
      if (const LayoutRect* own = OwnRect(layout, path)) {
        out.rect = toWindow(*own);
        placed.push_back(out);
        continue;
      }
      const LayoutRegion* region = &RegionOf(layout, widget->gameObject());
      Flow& flow = used[region];
      out.centred = region->centred;
      LayoutRect r = region->rect;
      // heightOf speaks in window pixels, so the width is scaled up going in and the height scaled
      // down coming out. Without a callback the answer is 0 and row heights decide.
      const auto needed = [&](float width) { return heightOf ? heightOf(*widget, width * scale) / scale : 0.0f; };
      if (region->across && needed(region->columnWidth) > region->rowHeight) {
        // Too long for a cell of the row (a heading across a grid of buttons): a row of its own.
        if (flow.along > 0) flow.across += region->rowHeight + region->gap;
        r.y += flow.across;
        // Measured again at the region's full width, where a text may need fewer lines than in a
        // cell.
        r.height = std::max(region->rowHeight, needed(r.width));
        flow.along = 0;
        flow.across += r.height + region->gap;
      } else if (region->across) {
        // A full row wraps onto the next one.
        if (flow.along > 0 && flow.along + region->columnWidth > r.width) {
          // With a rect 640 wide, cells of 200 and a gap of 8, three cells end at 616 and the
          // fourth would reach 824, so it wraps. The test for `along` above keeps a cell wider
          // than the rect from leaving an empty row.
          flow.along = 0;
          flow.across += region->rowHeight + region->gap;
        }
        r.x += flow.along;
        r.y += flow.across;
        r.width = region->columnWidth;
        r.height = region->rowHeight;
        flow.along += region->columnWidth + region->gap;
      } else {
        // A full column goes on in the next one to the right.
        const auto heightAt = [&](float width) {
          // With a row height of 44, a text needing 60 gets 82, another kind of widget needing 60
          // gets 60, and anything needing 20 gets 44.
          const float wanted = needed(width);
          const bool wraps = wanted > region->rowHeight && dynamic_cast<engine::Text*>(widget);
          return wraps ? wanted + region->rowHeight / 2 : std::max(region->rowHeight, wanted);
        };
        float height = heightAt(flow.across > 0 ? region->columnWidth : firstColumnWidth(*region));
        // The first widget of a column stays even when it is taller than the rect, since a new
        // column would not help it.
        if (flow.along > 0 && flow.along + height > r.height && !region->standsOnFoot) {
          flow.along = 0;
          flow.across += region->columnWidth + region->gap;
          // Measured again in the narrower column it now stands in, or a text that wraps there
          // onto more lines would run into what comes below it.
          height = heightAt(region->columnWidth);
        }
        r.y += flow.along;
        r.x += flow.across;
        r.width = flow.across > 0 ? region->columnWidth : firstColumnWidth(*region);
        r.height = height;
        flow.along += height + region->gap;
      }
      out.rect = toWindow(r);
      placed.push_back(out);
      // An index, not a pointer, because `placed` may reallocate as it grows.
      flow.members.push_back(placed.size() - 1);
    }
    // A region standing on its foot ends its column at the rect's foot: a short one sinks to
    // it, one grown past the rect (large text) rises above its top.
    for (const auto& [region, flow] : used) {
      if (!region->standsOnFoot || region->across) continue;
      // `along` ends with a gap after the last widget, which is taken off here. Two rows of 44
      // with a gap of 8 leave `along` at 104, so in a rect 300 high they sink by 204 reference
      // units. The result is scaled because the stored rects are already in window pixels.
      const float below = (region->rect.height - (flow.along - region->gap)) * scale;
      for (size_t at : flow.members) placed[at].rect.y += below;
    }
  };
  place();
  // Whether a region needs more columns is known only after a full pass, when its first column has
  // already been laid out at the rect's width.
  bool again = false;
  for (const auto& [region, flow] : used)
    if (!region->across && flow.across > 0) again = columned.insert(region).second || again;
  // Regions do not affect each other's flow, so those that fitted in one column come out as
  // before. The result keeps the order of `widgets`, one entry for each.
  if (again) place();
  return placed;
}

}  // namespace app
