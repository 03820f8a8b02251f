// The options panel in the window, as a player clicks and drags it: each display and access
// choice takes effect at once and is what the next launch opens with.

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <imgui.h>

#include "WindowGame.h"
#include "platform/engine/SqliteStore.h"
#include "profile/PlayerOptions.h"
#include "window/WidgetLayout.h"
#include "window/HudOverlay.h"
#include "window/WorldRenderer.h"

namespace app::testing {
namespace {

class WindowOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("longshot-window-options-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::unique_ptr<WindowGame> Launch() {
    return std::make_unique<WindowGame>(WindowSettings{}, std::make_unique<engine::SqliteStore>(folder / "profile.db"));
  }

  static bool OpenOptions(WindowGame& game, bool firstLaunch) {
    if (firstLaunch)
      for (const char* label : {"Relevant ads", "Characters", "Back", "Weapons", "Back"})
        if (!game.Click(label)) return false;
    return game.Click("Options");
  }

  // A drag along a slider from its left end to `reach` pixels right of it, as a player's mouse.
  static void Drag(WindowGame& game, const DrawnWidget& slider, float reach) {
    const float y = slider.rect.y + slider.rect.height / 2;
    const float x = slider.rect.x + 2;
    WindowGame::MouseTo(x, y);
    game.Frames(1);
    WindowGame::MouseButton(true, SDL_BUTTON_LEFT, static_cast<int>(x), static_cast<int>(y));
    game.Frames(1);
    WindowGame::MouseTo(x + reach, y);
    game.Frames(1);
    WindowGame::MouseButton(false, SDL_BUTTON_LEFT, static_cast<int>(x + reach), static_cast<int>(y));
    game.Frames(2);
  }

  static const DrawnWidget& Find(WindowGame& game, const std::string& idEnd) {
    for (const DrawnWidget& d : game.window->drawnWidgets())
      if (d.id.size() >= idEnd.size() && d.id.compare(d.id.size() - idEnd.size(), idEnd.size(), idEnd) == 0) return d;
    ADD_FAILURE() << "nothing drawn as " << idEnd;
    static const DrawnWidget none;
    return none;
  }

  static bool Fullscreen(WindowGame& game, Uint32 mode) {
    return (SDL_GetWindowFlags(game.window->sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == mode;
  }

  std::filesystem::path folder;
};

TEST_F(WindowOptionsTest, EachChoiceTakesEffectAtOnceAndOnTheNextLaunch) {
  {
    auto game = Launch();
    ASSERT_TRUE(OpenOptions(*game, true));
    EXPECT_TRUE(Fullscreen(*game, 0));
    EXPECT_FLOAT_EQ(game->window->bodyFontSize(), 22.0f);
    const float titleBefore = Find(*game, "Options/Display/Title").rect.height;

    // The text size's far end: the glyphs are made again at half as large again, and the
    // panel's texts grow with them.
    Drag(*game, *game->DrawnOf<engine::Slider>("Text size"), 1000);
    EXPECT_FLOAT_EQ(game->window->bodyFontSize(), 33.0f);
    EXPECT_FLOAT_EQ(ImGui::GetIO().Fonts->Fonts[0]->FontSize, 33.0f);
    EXPECT_NEAR(Find(*game, "Options/Display/Title").rect.height, titleBefore * 1.5f, 2.0f);
    // Every label of the left column stays clear of the right one at the largest text.
    const float rightColumn = Find(*game, "Options/Display/Title").rect.x;
    for (const DrawnWidget& d : game->window->drawnWidgets()) {
      const bool leftColumn =
          d.id.find("Options/Aim/") != std::string::npos || d.id.find("Options/Access/") != std::string::npos;
      if (!leftColumn) continue;
      EXPECT_LT(d.rect.x + d.rect.width, rightColumn) << d.id;
    }

    game->ClickOn(*game->DrawnOf<engine::Toggle>("Borderless"));
    EXPECT_TRUE(Fullscreen(*game, SDL_WINDOW_FULLSCREEN_DESKTOP));
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(game->window->sdlWindow(), &width, &height);
    EXPECT_EQ(game->window->width(), width);  // the desktop's size, whatever the driver's is
    EXPECT_EQ(game->window->height(), height);

    game->ClickOn(*game->DrawnOf<engine::Toggle>("Vsync"));
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);

    // The render scale's near end: half the window's height.
    Drag(*game, *game->DrawnOf<engine::Slider>("Render scale"), 0);
    EXPECT_EQ(game->window->world().targetHeight(), game->window->height() / 2);

    engine::KeyValueStore& store = game->session->engine().store();
    EXPECT_EQ(store.GetInt("Setting.WindowMode"), 1);
    EXPECT_EQ(store.GetInt("Setting.Vsync"), 0);
    EXPECT_EQ(store.GetInt("Setting.TextSize"), 150);
    EXPECT_EQ(store.GetInt("Setting.RenderScale"), 50);
  }
  auto game = Launch();
  game->Frames(2);
  EXPECT_TRUE(Fullscreen(*game, SDL_WINDOW_FULLSCREEN_DESKTOP));
  EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
  EXPECT_FLOAT_EQ(game->window->bodyFontSize(), 33.0f);
  EXPECT_EQ(game->window->world().targetHeight(), game->window->height() / 2);
  ASSERT_TRUE(OpenOptions(*game, false));
  const DrawnWidget* borderless = game->DrawnOf<engine::Toggle>("Borderless");
  ASSERT_NE(borderless, nullptr);
  EXPECT_TRUE(dynamic_cast<engine::Toggle*>(borderless->widget.get())->isOn());
  EXPECT_FALSE(dynamic_cast<engine::Toggle*>(game->DrawnOf<engine::Toggle>("Windowed")->widget.get())->isOn());

  // F11 goes back to a window and keeps that too; the open panel follows.
  WindowGame::Key(SDLK_F11);
  WindowGame::Key(SDLK_F11, false);
  game->Frames(2);
  EXPECT_TRUE(Fullscreen(*game, 0));
  EXPECT_EQ(game->session->engine().store().GetInt("Setting.WindowMode"), 0);
  EXPECT_TRUE(dynamic_cast<engine::Toggle*>(game->DrawnOf<engine::Toggle>("Windowed")->widget.get())->isOn());
}

// A slider's value stands beside its track, where its knob never goes (a step slider's knob
// is a wide block that hid "240 fps"), and the value and label stay in their column at every
// text size.
TEST_F(WindowOptionsTest, ASlidersValueStandsBesideItsTrackAtEveryTextSize) {
  auto game = Launch();
  ASSERT_TRUE(OpenOptions(*game, true));
  const WidgetLayout layout = LoadWidgetLayout(SourceDir() + "/content/data/layout.json");
  for (const std::int32_t percent : options::kTextSizeSteps) {
    game->session->engine().store().SetInt("Setting.TextSize", percent);
    game->Frames(3);
    ASSERT_NE(game->DrawnOf<engine::Slider>("Frame cap"), nullptr);
    for (const DrawnWidget& d : game->window->drawnWidgets()) {
      if (!dynamic_cast<engine::Slider*>(d.widget.get())) continue;
      const std::string what = d.label + " at " + std::to_string(percent) + "%";
      ASSERT_GT(d.track.width, 0.0f) << what;
      ASSERT_GT(d.value.width, 0.0f) << what << ": no value shown";
      EXPECT_GE(d.value.x, d.track.x + d.track.width) << what << ": the knob can cover the value";
      EXPECT_GE(d.value.y + d.value.height, d.track.y) << what;
      EXPECT_LE(d.value.y, d.track.y + d.track.height) << what << ": the value is off the track's line";
      const LayoutRect& column = RegionOf(layout, d.widget->gameObject()).rect;
      EXPECT_LE(d.rect.x + d.rect.width, column.x + column.width + 1) << what << ": runs out of its column";
    }
  }
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

// A guard woken by a shot fires back: his shot is written out low in the view, clear of the
// crosshair, until the captions are turned off.
TEST(WindowCaptions, AGuardsShotIsWrittenOutUntilCaptionsAreOff) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  WindowGame::MouseButton(true);
  game.Frames(1);
  WindowGame::MouseButton(false);
  bool heard = false;
  for (int i = 0; i < 900 && !heard; ++i) {
    game.Frames(1);
    heard = !game.window->hudPlaces().captions.empty();
  }
  ASSERT_TRUE(heard) << "no guard's shot was captioned within 15 s";
  const float w = static_cast<float>(game.window->width()), h = static_cast<float>(game.window->height());
  for (const LayoutRect& caption : game.window->hudPlaces().captions) {
    EXPECT_FALSE(caption.Contains(w / 2, h / 2));
    EXPECT_GT(caption.y, h * 0.6f);
  }
  game.session->engine().store().SetInt("Setting.Captions", 0);
  game.Frames(1);
  EXPECT_TRUE(game.window->hudPlaces().captions.empty());
}

}  // namespace
}  // namespace app::testing
