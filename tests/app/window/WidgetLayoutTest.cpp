#include "window/WidgetLayout.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "profile/ContentError.h"

namespace app {
namespace {

const char* const kLayout = R"({
  "reference": [1000, 500],
  "fallback": { "rect": [400, 100, 200, 300], "rowHeight": 40, "gap": 10 },
  "panels": {
    "Menu": { "rect": [10, 20, 300, 100], "rowHeight": 40, "gap": 10, "columnWidth": 120 },
    "Shop/Page": { "rect": [0, 400, 500, 50], "flow": "across", "columnWidth": 200, "rowHeight": 30, "gap": 20 }
  },
  "widgets": { "Menu/Title": [0, 0, 1000, 20] }
})";

struct Scene {
  engine::Engine engine;
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  engine::Component* Button(engine::GameObject& parent, const std::string& label) {
    auto& b = parent.CreateChild(label).AddComponent<engine::Button>();
    b.label = label;
    return &b;
  }
};

TEST(WidgetLayout, WidgetsFlowInTheirPanelsRegionOrTakeTheirOwnRect) {
  Scene s;
  auto& menu = s.canvas.CreateChild("Menu");
  auto& shop = s.canvas.CreateChild("Shop").CreateChild("Page");
  auto& notMenu = s.canvas.CreateChild("OldMenu");
  std::vector<engine::Component*> widgets = {s.Button(menu, "Title"), s.Button(menu, "Play"),   s.Button(menu, "Back"),
                                             s.Button(menu, "Quit"),  s.Button(shop, "Buy"),    s.Button(shop, "Next"),
                                             s.Button(shop, "Back"),  s.Button(notMenu, "Back")};
  const auto placed = PlaceWidgets(ParseWidgetLayout(kLayout, "layout.json"), widgets, 2000, 1000);  // twice the size
  ASSERT_EQ(placed.size(), widgets.size());
  struct Expected {
    float x, y, w, h;
  } expected[] = {
      {0, 0, 2000, 40},                        // its own rect
      {20, 40, 240, 80},                       // first in Menu's column, a column's width: there are two
      {20, 140, 240, 80},                      // next one down, after the gap
      {280, 40, 240, 80},                      // the column is full: a second one beside it
      {0, 800, 400, 60},                       // across the shop page
      {440, 800, 400, 60}, {0, 900, 400, 60},  // the row is full: wrapped below
      {800, 200, 400, 80},                     // "OldMenu" is not "Menu": the fallback region
  };
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(placed[i].id);
    EXPECT_FLOAT_EQ(placed[i].rect.x, expected[i].x);
    EXPECT_FLOAT_EQ(placed[i].rect.y, expected[i].y);
    EXPECT_FLOAT_EQ(placed[i].rect.width, expected[i].w);
    EXPECT_FLOAT_EQ(placed[i].rect.height, expected[i].h);
  }
}

TEST(WidgetLayout, AWidgetThatNeedsMoreThanItsRowPushesTheNextOnesDown) {
  Scene s;
  auto& menu = s.canvas.CreateChild("Menu");
  engine::Component* tall = s.Button(menu, "Guide");
  std::vector<engine::Component*> widgets = {s.Button(menu, "Play"), tall, s.Button(menu, "Back")};
  // At twice the size: the guide needs 100 window pixels (50 of the reference frame) across
  // its 600; the others fit in their 40.
  float askedWidth = 0;
  const auto heightOf = [&](engine::Component& widget, float width) {
    if (&widget != tall) return 30.0f;
    askedWidth = width;
    return 100.0f;
  };
  const auto placed = PlaceWidgets(ParseWidgetLayout(kLayout, "layout.json"), widgets, 2000, 1000, heightOf);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_FLOAT_EQ(askedWidth, 240);  // measured in the column it stands in, as Menu needs two
  EXPECT_FLOAT_EQ(placed[0].rect.height, 80);
  EXPECT_FLOAT_EQ(placed[1].rect.y, 140);
  EXPECT_FLOAT_EQ(placed[1].rect.height, 100);
  // 20 + 40 + 10 + 50 + 10 = 130 of the reference frame, and the column's 100 is full: beside it.
  EXPECT_FLOAT_EQ(placed[2].rect.x, 280);
  EXPECT_FLOAT_EQ(placed[2].rect.y, 40);

  // Across the shop page, too long for a cell of 200: a row of its own, the page's whole width.
  auto& shop = s.canvas.CreateChild("Shop").CreateChild("Page");
  tall = s.Button(shop, "Guide");
  widgets = {s.Button(shop, "Buy"), tall, s.Button(shop, "Next")};
  const auto across = PlaceWidgets(ParseWidgetLayout(kLayout, "layout.json"), widgets, 2000, 1000, heightOf);
  ASSERT_EQ(across.size(), 3u);
  EXPECT_FLOAT_EQ(across[1].rect.x, 0);
  EXPECT_FLOAT_EQ(across[1].rect.y, 900);  // below the row that Buy began
  EXPECT_FLOAT_EQ(across[1].rect.width, 1000);
  EXPECT_FLOAT_EQ(across[1].rect.height, 100);
  EXPECT_FLOAT_EQ(across[2].rect.x, 0);
  EXPECT_FLOAT_EQ(across[2].rect.y, 1040);  // and the next row below it, after the gap
}

TEST(WidgetLayout, ATextStartingANewColumnIsMeasuredThereAndAFootedColumnGrowsUp) {
  Scene s;
  // A text that fits one row at the column's full 300 but takes 90 in the next column's 120:
  // it gets the 90 and half a row, so nothing below it runs into its last lines.
  auto& menu = s.canvas.CreateChild("Menu");
  auto& words = menu.CreateChild("Words").AddComponent<engine::Text>();
  std::vector<engine::Component*> widgets = {s.Button(menu, "Play"), s.Button(menu, "Back"), &words};
  const auto heightOf = [&](engine::Component& widget, float width) {
    return &widget == &words ? (width < 300 ? 90.0f : 30.0f) : 0.0f;
  };
  const auto placed = PlaceWidgets(ParseWidgetLayout(kLayout, "layout.json"), widgets, 1000, 500, heightOf);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_FLOAT_EQ(placed[2].rect.x, 140);
  EXPECT_FLOAT_EQ(placed[2].rect.height, 110);

  // A corner standing on its foot: two rows sink to its foot; a third lifts the column by
  // what the corner lacks, in one column still.
  const char* const footed = R"({
    "fallback": { "rect": [0, 0, 100, 100] },
    "panels": { "Corner": { "rect": [600, 400, 300, 80], "rowHeight": 30, "gap": 10, "anchor": "bottom" } }
  })";
  auto& corner = s.canvas.CreateChild("Corner");
  widgets = {s.Button(corner, "Weapon"), s.Button(corner, "Zoom")};
  const auto fits = PlaceWidgets(ParseWidgetLayout(footed, "layout.json"), widgets, 1280, 720);
  EXPECT_FLOAT_EQ(fits[0].rect.y, 410);
  EXPECT_FLOAT_EQ(fits[1].rect.y, 450);
  widgets.push_back(s.Button(corner, "Spare"));
  const auto lifted = PlaceWidgets(ParseWidgetLayout(footed, "layout.json"), widgets, 1280, 720);
  for (size_t i = 0; i < lifted.size(); ++i) {
    EXPECT_FLOAT_EQ(lifted[i].rect.x, 600) << i;
    EXPECT_FLOAT_EQ(lifted[i].rect.y, 370 + 40 * static_cast<float>(i)) << i;
  }
}

TEST(WidgetLayout, EveryWidgetGetsItsOwnIdEvenWithTheSameLabelOrPath) {
  Scene s;
  auto& a = s.canvas.CreateChild("Characters");
  auto& b = s.canvas.CreateChild("Weapons");
  std::vector<engine::Component*> widgets = {s.Button(a, "Back"), s.Button(b, "Back"), s.Button(a, "Back")};
  const auto placed = PlaceWidgets(ParseWidgetLayout(kLayout, "layout.json"), widgets, 1000, 500);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].id, "Canvas/Characters/Back");
  EXPECT_EQ(placed[1].id, "Canvas/Weapons/Back");
  EXPECT_EQ(placed[2].id, "Canvas/Characters/Back#1");
}

TEST(WidgetLayout, ABadFileNamesTheField) {
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"panels": {}})", "fallback"},
      {R"({"fallback": {"rect": [0, 0, 10]}})", "fallback.rect"},
      {R"({"fallback": {"rect": [0, 0, 10, 10]}, "panels": {"Menu": {"rect": [0, 0, 0, 10]}}})", "panels.Menu.rect[2]"},
      {R"({"fallback": {"rect": [0, 0, 10, 10], "flow": "sideways"}})", "fallback.flow"},
      {R"({"fallback": {"rect": [0, 0, 10, 10], "anchor": "left"}})", "fallback.anchor"},
      {R"({"fallback": {"rect": [0, 0, 10, 10]}, "widgets": {"Menu/Play": "big"}})", "widgets.Menu/Play"},
  };
  for (const auto& c : cases) {
    try {
      ParseWidgetLayout(c.json, "layout.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.field(), c.field) << e.what();
      EXPECT_EQ(e.file(), "layout.json");
    }
  }
}

}  // namespace
}  // namespace app
