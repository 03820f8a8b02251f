// What the window does with the events a player's desktop sends besides clicks: F11 and
// resizes, F12's picture, losing focus, and typed text.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Options.h"
#include "WindowGame.h"
#include "platform/fps/Player.h"
#include "window/WindowHost.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::WindowGame;

void ExpectNear(const LayoutRect& seen, const LayoutRect& expected, const std::string& where) {
  EXPECT_NEAR(seen.x, expected.x, 2) << where;
  EXPECT_NEAR(seen.y, expected.y, 2) << where;
  EXPECT_NEAR(seen.width, expected.width, 2) << where;
  EXPECT_NEAR(seen.height, expected.height, 2) << where;
}

bool Inside(const LayoutRect& r, int width, int height) {
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(width) &&
         r.y + r.height <= static_cast<float>(height);
}

int DrawableWidth(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  return w;
}

int DrawableHeight(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  return h;
}

// The consent buttons keep their authored place in the reference frame, scaled to fit the new
// size and centred; after all the changes a click still presses the button.
TEST(WindowEvents, AfterResizesAndF11TheButtonsSitAtTheirAnchorsAndStillPress) {
  WindowGame game;
  ASSERT_TRUE(game.Await("Relevant ads", 5));
  ASSERT_EQ(game.window->width(), 1280);
  ASSERT_EQ(game.window->height(), 720);
  const LayoutRect authored = game.Drawn("Relevant ads")->rect;  // at the reference size itself
  SDL_Window* sdl = game.window->sdlWindow();

  struct Size {
    int width, height;
  } sizes[] = {{640, 360}, {1600, 720}, {960, 900}, {1280, 720}};
  for (const Size& size : sizes) {
    const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
    SDL_SetWindowSize(sdl, size.width, size.height);
    game.Frames(2);
    ASSERT_EQ(game.window->width(), size.width) << where;
    ASSERT_EQ(game.window->height(), size.height) << where;
    const DrawnWidget* button = game.Drawn("Relevant ads");
    ASSERT_NE(button, nullptr) << where;
    const float scale = std::min(static_cast<float>(size.width) / 1280, static_cast<float>(size.height) / 720);
    const float offsetX = (static_cast<float>(size.width) - 1280 * scale) / 2;
    const float offsetY = (static_cast<float>(size.height) - 720 * scale) / 2;
    ExpectNear(
        button->rect,
        {offsetX + authored.x * scale, offsetY + authored.y * scale, authored.width * scale, authored.height * scale},
        where);
  }

  // F11 asks for the desktop's full screen and back; whatever size the driver grants, the
  // game's size follows the drawable and the buttons stay inside it.
  for (bool full : {true, false}) {
    WindowGame::Key(SDLK_F11);
    WindowGame::Key(SDLK_F11, false);
    game.Frames(2);
    EXPECT_EQ((SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, full);
    EXPECT_EQ(game.window->width(), DrawableWidth(sdl));
    EXPECT_EQ(game.window->height(), DrawableHeight(sdl));
    const DrawnWidget* button = game.Drawn("Relevant ads");
    ASSERT_NE(button, nullptr) << (full ? "full screen" : "windowed");
    EXPECT_TRUE(Inside(button->rect, game.window->width(), game.window->height()));
  }

  SDL_SetWindowSize(sdl, 800, 600);
  game.Frames(2);
  ASSERT_TRUE(Inside(game.Drawn("Relevant ads")->rect, 800, 600));
  ASSERT_TRUE(game.Click("Relevant ads"));
  EXPECT_EQ(game.session->engine().store().GetInt("GDPRValue"), 0);
}

TEST(WindowEvents, ThePicturesFolderComesFromXdgPicturesDir) {
  struct Case {
    const char* value;  // null: unset
    const char* folder;
  } cases[] = {{"/home/ann/Pictures", "/home/ann/Pictures"}, {"", ""}, {nullptr, ""}};
  for (const Case& c : cases) {
    if (c.value)
      setenv("XDG_PICTURES_DIR", c.value, 1);
    else
      unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(SettingsFor(HostOptions{}).picturesDir, c.folder) << (c.value ? c.value : "(unset)");
  }
  unsetenv("XDG_PICTURES_DIR");
}

// F12 saves the frame as a PNG in the pictures folder, else in the current folder, and says where.
TEST(WindowEvents, F12SavesAPictureAndPrintsItsPath) {
  const fs::path root = fs::path(::testing::TempDir()) / ("longshot-f12-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "pictures");
  fs::create_directories(root / "current");
  const fs::path before = fs::current_path();
  fs::current_path(root / "current");
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "a pictures folder" : "no pictures folder");
    const fs::path folder = named ? root / "pictures" : root / "current";
    WindowSettings settings;
    if (named) settings.picturesDir = folder.string();
    WindowGame game(settings);
    ASSERT_TRUE(game.Await("Relevant ads", 5));
    ::testing::internal::CaptureStdout();
    WindowGame::Key(SDLK_F12);
    WindowGame::Key(SDLK_F12, false);
    game.Frames(1);
    const std::string said = ::testing::internal::GetCapturedStdout();

    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(folder)) pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u) << said;
    EXPECT_EQ(pictures[0].extension(), ".png");
    EXPECT_EQ(said, "screenshot: " + pictures[0].string() + "\n");
    std::ifstream file(pictures[0], std::ios::binary);
    char header[4] = {};
    file.read(header, 4);
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    EXPECT_FALSE(game.Drawn("Relevant ads") == nullptr) << "the key pressed nothing in the menu";
  }
  fs::current_path(before);
  fs::remove_all(root);
}

// Switching away from the window pauses a mission in play through its own pause button; on the
// mission's briefing, which is not play, it changes nothing.
TEST(WindowEvents, LosingFocusOrMinimisingPausesOnlyAMissionInPlay) {
  WindowGame game;
  for (const char* label :
       {"Relevant ads", "Characters", "Back", "Weapons", "Back", "Play", "Story", "Mission 1", "Start"})
    ASSERT_TRUE(game.Click(label)) << "never offered " << label;
  ASSERT_TRUE(game.Await("Play"));
  const float briefingScale = game.session->engine().time().timeScale;
  for (SDL_WindowEventID away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    WindowGame::WindowEvent(away);
    game.Frames(3);
    EXPECT_EQ(game.session->engine().time().timeScale, briefingScale);
    EXPECT_EQ(game.Drawn("Resume"), nullptr) << "paused on the briefing";
  }
  ASSERT_TRUE(game.Click("Play"));
  game.Frames(30);
  ASSERT_TRUE(game.window->playing());

  for (SDL_WindowEventID away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SCOPED_TRACE(away == SDL_WINDOWEVENT_FOCUS_LOST ? "focus lost" : "minimised");
    const auto at = [&game] { return game.session->engine().FindFirstActive<fps::Player>()->transform().position(); };
    const glm::vec3 start = at();
    WindowGame::Key(SDLK_w);  // walking when the window goes
    game.Frames(5);
    ASSERT_NE(at(), start) << "the key does not walk";
    WindowGame::WindowEvent(away);
    game.Frames(2);
    EXPECT_LT(game.session->engine().time().timeScale, 0.5f);
    EXPECT_FALSE(game.window->playing());
    EXPECT_FALSE(game.window->mouseAims());
    // Pausing may bring an interstitial over the pause menu; the player closes it.
    game.AwaitClosingAds([&] { return game.Drawn("Resume") != nullptr; });
    ASSERT_TRUE(game.Click("Resume"));
    game.Frames(2);
    ASSERT_TRUE(game.window->playing());
    // The key held when the window went no longer walks.
    const glm::vec3 resumed = at();
    game.Frames(10);
    EXPECT_EQ(at(), resumed);
    WindowGame::Key(SDLK_w, false);
  }
}

// The name dialog's field takes the text SDL sends as typed, and the game gets it when the
// field is left: the field's text, then the stored name once OK is pressed.
TEST(WindowEvents, TypedTextReachesTheNameField) {
  WindowGame game;
  for (const char* label : {"Relevant ads", "Characters", "Back", "Weapons", "Back", "Name"})
    ASSERT_TRUE(game.Click(label)) << "never offered " << label;
  const DrawnWidget* field = nullptr;
  for (int i = 0; i < 5 * 60 && !(field = game.DrawnOf<engine::InputField>("Name")); ++i) game.Frames(1);
  ASSERT_NE(field, nullptr) << "the name field never showed";
  auto* input = dynamic_cast<engine::InputField*>(field->widget.get());
  ASSERT_NE(input, nullptr);
  game.ClickOn(*field);
  for (const char* typed : {"Zo\xc3\xab", " ", "Ace"}) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
    WindowGame::Push(e);
    game.Frames(1);
  }
  WindowGame::Key(SDLK_RETURN);
  game.Frames(1);
  WindowGame::Key(SDLK_RETURN, false);
  game.Frames(2);
  EXPECT_EQ(input->text, "Zo\xc3\xab Ace");
  ASSERT_TRUE(game.Click("OK"));
  EXPECT_EQ(game.session->engine().store().GetString("PlayerName"), "Zo\xc3\xab Ace");
}

}  // namespace
}  // namespace app
