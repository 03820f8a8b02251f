/*
 * Checks what the window puts on screen against what a click and a saved picture give, and how a
 * host decides whether it has a display. The first two tests each start their own WindowGame and
 * wait for the consent question, since the draw data and the frame they read must already hold its
 * buttons. The last two open no window: one walks a table of driver names, the other feeds a
 * script to a HeadlessRunner on a bare engine.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include <imgui.h>

#include "HeadlessRunner.h"
#include "WindowGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryStore.h"
#include "window/DisplayChoice.h"

namespace app {
namespace {

using testing::WindowGame;

// Glyph quads ImGui laid inside a rectangle: vertices that sample the font, not its white pixel.
int GlyphsInside(const ImDrawData& data, const LayoutRect& r) {
  // Solid fills sample this one texel of the font atlas, so a vertex with any other coordinate
  // belongs to a glyph.
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  int vertices = 0;
  for (int l = 0; l < data.CmdListsCount; ++l)
    for (const ImDrawVert& v : data.CmdLists[l]->VtxBuffer)
      if ((v.uv.x != white.x || v.uv.y != white.y) && r.Contains(v.pos.x, v.pos.y)) ++vertices;
  // Each glyph is a quad of four vertices, so 44 vertices inside the rectangle make 11 glyphs.
  return vertices / 4;
}

TEST(WindowMenus, AButtonsLabelIsDrawnInItsRectAndAClickOnItPressesIt) {
  WindowGame game;
  ASSERT_TRUE(game.Await("Relevant ads", 5));
  const DrawnWidget* button = game.Drawn("Relevant ads");
  ASSERT_NE(button, nullptr);
  // ImGui lays no quad for a space, so "Relevant ads" must give at least 11 glyphs, not 12.
  int letters = 0;
  for (char c : std::string("Relevant ads")) letters += std::isspace(static_cast<unsigned char>(c)) ? 0 : 1;
  EXPECT_GE(GlyphsInside(*ImGui::GetDrawData(), button->rect), letters);
  // The other consent button's label is in its own place, not this one's.
  const DrawnWidget* other = game.Drawn("Less relevant ads");
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(button->rect.Contains(other->rect.x + other->rect.width / 2, other->rect.y + other->rect.height / 2));

  // The key must be absent first: the click stores 0, which a missing value read as zero would
  // hide.
  EXPECT_FALSE(game.session->engine().store().GetInt("GDPRValue").has_value());
  ASSERT_TRUE(game.Click("Relevant ads"));
  EXPECT_EQ(game.session->engine().store().GetInt("GDPRValue"), 0);
  EXPECT_EQ(game.Drawn("Relevant ads"), nullptr);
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
  // A PNG opens with an 8-byte signature, then the header chunk's length and type, 4 bytes each,
  // so width starts at byte 16 and height at 20.
  unsigned char header[24] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
  std::fclose(file);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
  // Width and height, big-endian, in the header chunk.
  EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], game.window->width());
  EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], game.window->height());
}

TEST(WindowHostChoice, OnlyARealOrANamedDriverCountsAsADisplay) {
  // An unset and an empty name count alike; "offscreen" passes only when named, and an empty
  // chosen driver fails even when one was named.
  struct Case {
    const char* named;
    const char* chosen;
    bool display;
  } cases[] = {
      {nullptr, "x11", true},        {nullptr, "wayland", true},   {"", "x11", true},
      {nullptr, "offscreen", false}, {"", "offscreen", false},     {nullptr, "dummy", false},
      {"offscreen", "offscreen", true}, {"x11", "", false},        {nullptr, "", false},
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
