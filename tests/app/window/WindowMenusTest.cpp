#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include <imgui.h>

#include "script/HeadlessRunner.h"
#include "WindowGame.h"
#include "platform/engine/Engine.h"
#include "mission/GameStateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemoryStore.h"
#include "window/DisplayChoice.h"
#include "window/HudOverlay.h"
#include "window/WidgetLayout.h"
#include "profile/PlayerOptions.h"

namespace app {
namespace {

using testing::WindowGame;

// Glyph quads ImGui laid inside a rectangle: vertices that sample the font, not its white pixel.
int GlyphsInside(const ImDrawData& data, const LayoutRect& r) {
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  int vertices = 0;
  for (int l = 0; l < data.CmdListsCount; ++l)
    for (const ImDrawVert& v : data.CmdLists[l]->VtxBuffer)
      if ((v.uv.x != white.x || v.uv.y != white.y) && r.Contains(v.pos.x, v.pos.y)) ++vertices;
  return vertices / 4;
}

TEST(WindowMenus, AButtonsLabelIsDrawnInItsRectAndAClickOnItPressesIt) {
  WindowGame game;
  ASSERT_TRUE(game.Await("Relevant ads", 5));
  const DrawnWidget* button = game.Drawn("Relevant ads");
  ASSERT_NE(button, nullptr);
  int letters = 0;
  for (char c : std::string("Relevant ads")) letters += std::isspace(static_cast<unsigned char>(c)) ? 0 : 1;
  EXPECT_GE(GlyphsInside(*ImGui::GetDrawData(), button->rect), letters);
  // The other consent button's label is in its own place, not this one's.
  const DrawnWidget* other = game.Drawn("Less relevant ads");
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(button->rect.Contains(other->rect.x + other->rect.width / 2, other->rect.y + other->rect.height / 2));

  EXPECT_FALSE(game.session->engine().store().GetInt("GDPRValue").has_value());
  ASSERT_TRUE(game.Click("Relevant ads"));
  EXPECT_EQ(game.session->engine().store().GetInt("GDPRValue"), 0);
  EXPECT_EQ(game.Drawn("Relevant ads"), nullptr);
}

bool Overlap(const LayoutRect& a, const LayoutRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Drawn(const LayoutRect& r) { return r.width > 0 && r.height > 0; }

// Whether a rect reaches into the circle through the scope (centred on the view).
bool InScope(const LayoutRect& r, float width, float height, float radius) {
  const float cx = width / 2, cy = height / 2;
  const float nearestX = std::clamp(cx, r.x, r.x + r.width), nearestY = std::clamp(cy, r.y, r.y + r.height);
  return radius > 0 && std::hypot(nearestX - cx, nearestY - cy) < radius;
}

// What the heads-up display draws keeps clear of the widgets, of a banner and of the scope:
// the scope ends above the banner, no widget reaches into it, no word beside the glass reaches
// into it, and no message lies across the reticle or a control.
void ExpectHudClear(const WindowGame& game, const std::string& screen) {
  const float w = static_cast<float>(game.window->width()), h = static_cast<float>(game.window->height());
  const HudPlaces& hud = game.window->hudPlaces();
  const LayoutRect banner = game.window->bannerRect();
  std::vector<std::pair<std::string, LayoutRect>> beside;  // what stands outside the glass
  for (const LayoutRect& m : hud.messages) beside.push_back({"a message", m});
  for (const LayoutRect& c : hud.captions) beside.push_back({"a caption", c});
  const std::pair<const char*, LayoutRect> readouts[] = {
      {"the minimap", hud.minimap}, {"the frame time", hud.frameTime}, {"the health", hud.health},
      {"the wind", hud.wind},       {"the alarm", hud.alarm},          {"the reload", hud.betweenShots}};
  for (const auto& [what, r] : readouts)
    if (Drawn(r)) beside.push_back({what, r});
  auto hudParts = beside;
  for (const auto& [what, r] : {std::pair{"the range", hud.range}, {"the breath", hud.breath}})
    if (Drawn(r)) hudParts.push_back({what, r});
  if (Drawn(banner)) {
    EXPECT_LE(h / 2 + hud.scopeRadius, banner.y) << screen << ": the banner cuts the scope";
    for (const auto& [what, r] : hudParts) EXPECT_FALSE(Overlap(r, banner)) << screen << ": the banner covers " << what;
  }
  for (const auto& [what, r] : beside)
    EXPECT_FALSE(InScope(r, w, h, hud.scopeRadius)) << screen << ": " << what << " lies in the scope";
  for (const DrawnWidget& d : game.window->drawnWidgets()) {
    EXPECT_FALSE(InScope(d.rect, w, h, hud.scopeRadius)) << screen << ": " << d.id << " stands in the scope";
    for (const auto& [what, r] : hudParts)
      EXPECT_FALSE(Overlap(d.rect, r)) << screen << ": " << d.id << " and " << what << " cover each other";
  }
}

// Before a mission and while it is played the middle of the view, where the targets stand,
// is clear of controls.
void ExpectTargetsInView(const WindowGame& game, const std::string& screen) {
  const float w = static_cast<float>(game.window->width()), h = static_cast<float>(game.window->height());
  const LayoutRect middle{w * 0.3f, h * 0.42f, w * 0.4f, h * 0.16f};
  for (const DrawnWidget& d : game.window->drawnWidgets())
    EXPECT_FALSE(Overlap(d.rect, middle)) << screen << ": " << d.id << " stands over the targets";
}

// Widgets that flow down a panel stand in one column at its left edge, every flowed widget
// keeps inside its panel, and no two widgets on screen cover each other: a panel too small
// for what it holds would push its last buttons into a stray column or off its place, and two
// panels shown together in one place would be read through each other.
void ExpectFlowedWidgetsInTheirPlace(const WindowGame& game, const WidgetLayout& layout, const std::string& screen) {
  ASSERT_EQ(game.window->width(), 1280);  // the reference frame, so authored places are window pixels
  ASSERT_EQ(game.window->height(), 720);
  const auto& drawn = game.window->drawnWidgets();
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j)
      EXPECT_FALSE(Overlap(drawn[i].rect, drawn[j].rect))
          << screen << ": " << drawn[i].id << " and " << drawn[j].id << " cover each other";
  for (const DrawnWidget& d : drawn) {
    if (!d.widget) continue;
    const std::string path = ObjectPath(d.widget->gameObject());
    if (OwnRect(layout, path)) continue;
    const LayoutRegion& region = RegionOf(layout, d.widget->gameObject());
    const LayoutRect& r = region.rect;
    if (!region.across && !region.centred) {
      EXPECT_NEAR(d.rect.x, r.x, 1.0f) << screen << ": " << path << " left its column";
    }
    EXPECT_GE(d.rect.x, r.x - 1) << screen << ": " << path;
    EXPECT_LE(d.rect.x + d.rect.width, r.x + r.width + 1) << screen << ": " << path << " overflows to the right";
    EXPECT_LE(d.rect.y + d.rect.height, r.y + r.height + 1) << screen << ": " << path << " overflows below";
    if (region.centred) {
      EXPECT_NEAR(d.rect.x + d.rect.width / 2, r.x + r.width / 2, 2.0f) << screen << ": " << path << " is off centre";
    }
  }
  // A text that wraps stands as clear of what comes below it as a one-line text does.
  const float line = ImGui::GetFontSize();
  for (const DrawnWidget& text : drawn) {
    const auto* words = dynamic_cast<engine::Text*>(text.widget.get());
    if (!words || words->font == engine::kHeadingFont || text.rect.height < 1.8f * line) continue;
    for (const DrawnWidget& below : drawn) {
      const bool underIt = below.rect.y >= text.rect.y + text.rect.height &&
                           below.rect.x < text.rect.x + text.rect.width &&
                           text.rect.x < below.rect.x + below.rect.width;
      if (underIt) {
        EXPECT_GE(below.rect.y - (text.rect.y + text.rect.height), line * 0.5f)
            << screen << ": " << below.id << " touches the text above it, " << text.id;
      }
    }
  }
  ExpectHudClear(game, screen);
}

TEST(WindowMenus, EveryScreenOnANewcomersWayIntoAMissionKeepsItsWidgetsInTheirPlace) {
  WindowGame game;
  const WidgetLayout layout = LoadWidgetLayout(testing::SourceDir() + "/content/data/layout.json");
  const auto stop = [&](const char* click, const char* shown, const std::string& screen) {
    ASSERT_TRUE(game.Click(click)) << "never offered " << click;
    ASSERT_TRUE(game.Await(shown)) << screen << " never showed " << shown;
    game.Settle(240);  // typed texts finish and flows settle
    ExpectFlowedWidgetsInTheirPlace(game, layout, screen);
  };
  ASSERT_TRUE(game.Await("Relevant ads", 5));
  ExpectFlowedWidgetsInTheirPlace(game, layout, "consent");
  stop("Relevant ads", "Characters", "main menu");
  {
    // The menu stands in the middle of the screen, not in a column at its edge.
    float left = 1e9f, right = -1e9f;
    for (const DrawnWidget& d : game.window->drawnWidgets())
      if (d.widget && ObjectPath(d.widget->gameObject()).find("MainMenu/") != std::string::npos) {
        left = std::min(left, d.rect.x);
        right = std::max(right, d.rect.x + d.rect.width);
      }
    EXPECT_NEAR((left + right) / 2, 640.0f, 40.0f);
    EXPECT_GT(right - left, 640.0f);
  }
  stop("Characters", "Back", "characters");
  stop("Back", "Weapons", "main menu, second tip");
  stop("Weapons", "Back", "weapons");
  stop("Back", "Settings", "main menu");
  stop("Settings", "Back", "settings");
  stop("Back", "Name", "main menu");
  stop("Name", "Cancel", "name dialog");
  stop("Cancel", "Play", "main menu");
  stop("Play", "Story", "mode selection");
  stop("Story", "Difficulty", "story one");
  stop("Difficulty", "Back", "difficulty");
  stop("Back", "Story", "mode selection");
  stop("Story", "Mission 1", "story one");
  stop("Mission 1", "Start", "mission details");
  stop("Start", "Play", "briefing");
  ExpectTargetsInView(game, "briefing");
  ASSERT_TRUE(game.Click("Play"));
  game.Frames(30);
  ASSERT_TRUE(game.window->playing());
  ExpectFlowedWidgetsInTheirPlace(game, layout, "mission");
  ExpectTargetsInView(game, "mission");
  // At every text size the mission's words and controls keep clear of each other, of the
  // banner and of the targets.
  const auto atEveryTextSize = [&](const std::string& screen) {
    for (const std::int32_t percent : options::kTextSizeSteps) {
      game.session->engine().store().SetInt("Setting.TextSize", percent);
      game.Frames(3);
      const std::string at = screen + " at " + std::to_string(percent) + "% text";
      ExpectFlowedWidgetsInTheirPlace(game, layout, at);
      ExpectTargetsInView(game, at);
      const LayoutRect banner = game.window->bannerRect();
      for (const DrawnWidget& d : game.window->drawnWidgets())
        EXPECT_FALSE(Drawn(banner) && Overlap(d.rect, banner)) << at << ": the banner covers " << d.id;
    }
    game.session->engine().store().SetInt("Setting.TextSize", 100);
    game.Frames(3);
  };
  atEveryTextSize("mission");
  // Through the scope, with a message up.
  WindowGame::MouseButton(true, SDL_BUTTON_RIGHT);
  game.Frames(2);
  WindowGame::MouseButton(false, SDL_BUTTON_RIGHT);
  game.Frames(20);
  ASSERT_GT(game.window->hudPlaces().scopeRadius, 0.0f);
  ASSERT_NE(GameStateManager::instance, nullptr);
  GameStateManager::instance->SetObjectiveInGameplay("You got 10 cash", 2);
  game.Frames(10);
  ASSERT_FALSE(game.window->hudPlaces().messages.empty());
  ASSERT_TRUE(Drawn(game.window->hudPlaces().frameTime));
  ExpectFlowedWidgetsInTheirPlace(game, layout, "mission, scoped");
  atEveryTextSize("mission, scoped");
  WindowGame::MouseButton(true, SDL_BUTTON_RIGHT);
  game.Frames(2);
  WindowGame::MouseButton(false, SDL_BUTTON_RIGHT);
  game.Frames(20);
  WindowGame::Key(SDLK_ESCAPE);
  WindowGame::Key(SDLK_ESCAPE, false);
  game.AwaitClosingAds([&] { return game.Drawn("Resume") != nullptr; });
  ASSERT_TRUE(game.Await("Resume"));
  game.Frames(30);
  ExpectFlowedWidgetsInTheirPlace(game, layout, "pause menu");

  // The two ends of a mission.
  const auto outcome = [&](const char* shown, const std::string& screen) {
    game.AwaitClosingAds([&] { return game.Drawn(shown) != nullptr; }, 600);
    ASSERT_TRUE(game.Await(shown)) << screen << " never showed " << shown;
    game.Settle(240);
    ExpectFlowedWidgetsInTheirPlace(game, layout, screen);
  };
  ASSERT_TRUE(game.Click("Resume"));
  game.Frames(5);
  // A message (a survival kill's bounty) stands over the view, not among the weapon's controls
  // pushing them down.
  GameStateManager::instance->SetObjectiveInGameplay("You got 10 cash", 2);
  game.Frames(10);
  MissionView view;
  ASSERT_TRUE(game.session->mission().View(view));
  ASSERT_FALSE(view.messages.empty());
  for (const DrawnWidget& d : game.window->drawnWidgets())
    EXPECT_NE(d.label, view.messages.front()) << "the message is drawn twice";
  ExpectFlowedWidgetsInTheirPlace(game, layout, "mission, after a kill");
  ASSERT_EQ(game.session->mission().Die(), "");
  outcome("Retry", "mission failed");
  ASSERT_TRUE(game.Click("Retry"));
  for (int i = 0; i < 900 && !game.window->playing(); ++i) {
    game.session->ads().Answer(AdAnswer::Close);
    if (const DrawnWidget* play = game.Drawn("Play")) game.ClickOn(*play);  // the briefing, if it comes again
    game.Frames(1);
  }
  ASSERT_TRUE(game.window->playing());
  ASSERT_EQ(game.session->mission().KillAll(), "");
  outcome("Double reward", "mission complete");
}

TEST(WindowMenus, AScreenshotIsAPictureOfTheFrameOnScreen) {
  WindowGame game;
  ASSERT_TRUE(game.Await("Relevant ads", 5));
  const std::string path = ::testing::TempDir() + "/menu-shot.png";
  game.window->Draw();
  ASSERT_EQ(game.window->SaveScreenshot(path), "");
  game.window->Present();
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  unsigned char header[24] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
  std::fclose(file);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
  // Width and height, big-endian, in the header chunk.
  EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], game.window->width());
  EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], game.window->height());
}

TEST(WindowHostChoice, OnlyARealOrANamedDriverCountsAsADisplay) {
  struct Case {
    const char* named;
    const char* chosen;
    bool display;
  } cases[] = {
      {nullptr, "x11", true},           {nullptr, "wayland", true}, {"", "x11", true},
      {nullptr, "offscreen", false},    {"", "offscreen", false},   {nullptr, "dummy", false},
      {"offscreen", "offscreen", true}, {"x11", "", false},         {nullptr, "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CountsAsDisplay(c.named, c.chosen), c.display)
        << "SDL_VIDEODRIVER=" << (c.named ? c.named : "(unset)") << " chosen=" << c.chosen;
}

TEST(WindowScript, AScreenshotLineIsABadLineWithoutAWindow) {
  engine::Engine engine;
  std::ostringstream out, errors;
  HeadlessRunner runner(engine, nullptr, nullptr, out, errors);
  std::istringstream script("frames 1\nscreenshot shot.png\n");
  EXPECT_EQ(runner.Run(script), 2);
  EXPECT_NE(errors.str().find("line 2: screenshot needs the window"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace app
