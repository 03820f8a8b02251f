/*
 * Drives the character screen's model preview and the menus behind it with synthesised SDL events,
 * then checks both the orbit camera's own values and the camera the last frame was drawn with. The
 * preview tests reach the screen through OpenCharacters and use OpenPicture for a spot where no
 * widget can take the input. Input is only pushed as events, so frames are run after it before a
 * result is read. Expected turns and distances come from PreviewOrbit's constants and the camera's
 * own limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WindowGame.h"
#include "platform/kits/OrbitCamera.h"
#include "window/PreviewOrbit.h"
#include "window/SceneDraws.h"
#include "window/WorldRenderer.h"

namespace app {
namespace {

using testing::WindowGame;

// A returning player on the character screen: consent and the guided tour done, then the
// characters opened again with nothing locked.
kits::OrbitCamera* OpenCharacters(WindowGame& game) {
  // Each click needs the page the one before it opened, so the order matters, and the first label
  // that is not offered ends the walk with null.
  for (const char* label : {"Relevant ads", "Characters", "Back", "Weapons", "Back", "Characters"})
    if (!game.Click(label)) {
      ADD_FAILURE() << "never offered " << label;
      return nullptr;
    }
  // Running out of time here returns null without recording a failure, so the caller's own null
  // check has to report it.
  if (!game.Await("Next", 5)) return nullptr;
  game.Frames(2);
  return OrbitCameraInView(game.session->engine());
}

// A point of the picture's middle band that no drawn widget covers.
glm::vec2 OpenPicture(const WindowGame& game) {
  const float w = static_cast<float>(game.window->width()), h = static_cast<float>(game.window->height());
  // Scans row by row in 8-pixel steps and takes the first free point: in a 1000 by 600 window it
  // starts at (200, 180). The widgets are those last drawn, so look again once the screen has
  // changed.
  for (float y = h * 0.3f; y < h * 0.7f; y += 8)
    for (float x = w * 0.2f; x < w * 0.8f; x += 8) {
      bool covered = false;
      for (const auto& d : game.window->drawnWidgets()) covered = covered || d.rect.Contains(x, y);
      if (!covered) return {x, y};
    }
  ADD_FAILURE() << "widgets cover the whole picture";
  return {w / 2, h / 2};
}

// Where the model lies on screen, a cell every 8 pixels.
std::vector<bool> ModelCells(WindowGame& game, const engine::GameObject* model) {
  // Cells are stored row by row, so two results can be compared index by index as long as the
  // window keeps its size.
  std::vector<bool> cells;
  for (int y = 0; y < game.window->height(); y += 8)
    for (int x = 0; x < game.window->width(); x += 8) cells.push_back(game.window->ObjectAt(x, y) == model);
  return cells;
}

// Presses the left button at `from`, moves by `by` in five steps, releases there.
void Drag(WindowGame& game, glm::vec2 from, glm::vec2 by) {
  // The pointer is brought to the start before the press, so the jump there is no part of the
  // drag.
  WindowGame::MouseTo(from.x, from.y);
  game.Frames(1);
  WindowGame::MouseButton(true, SDL_BUTTON_LEFT, static_cast<int>(from.x), static_cast<int>(from.y));
  game.Frames(1);
  // A drag by 150 pixels passes 30, 60, 90, 120 and 150, so the last step already stands where the
  // button is released.
  for (int step = 1; step <= 5; ++step) {
    const glm::vec2 at = from + by * (static_cast<float>(step) / 5);
    WindowGame::MouseTo(at.x, at.y);
    game.Frames(1);
  }
  const glm::vec2 to = from + by;
  WindowGame::MouseButton(false, SDL_BUTTON_LEFT, static_cast<int>(to.x), static_cast<int>(to.y));
  game.Frames(2);
}

// The signed shorter way round in degrees, so a yaw that wraps still compares: from 350 to 10
// gives 20, not -340. Turns beyond half a circle would come out with the wrong size and sign.
float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }

TEST(WindowPreview, ADragOnThePictureTurnsTheModelAndOneFromAButtonDoesNot) {
  WindowGame game;
  kits::OrbitCamera* orbit = OpenCharacters(game);
  ASSERT_NE(orbit, nullptr) << "the character screen shows no orbit camera";
  engine::GameObject* model = game.window->ObjectAt(game.window->width() / 2, game.window->height() / 2);
  ASSERT_NE(model, nullptr) << "no model in the middle of the picture";
  const float yaw = orbit->yaw, pitch = orbit->pitch;
  const glm::vec3 eye = game.window->world().lastDraws().camera.position;
  const std::vector<bool> before = ModelCells(game, model);

  Drag(game, OpenPicture(game), {150, 0});
  // Checked before anything is read through the pointer, since a replaced camera would make the
  // comparisons below meaningless.
  ASSERT_EQ(OrbitCameraInView(game.session->engine()), orbit) << "the drag replaced the preview camera";
  EXPECT_NEAR(Turned(yaw, orbit->yaw), 150 * PreviewOrbit::kDegreesPerPixel, 1.0f);
  EXPECT_FLOAT_EQ(orbit->pitch, pitch);
  const glm::vec3 moved = game.window->world().lastDraws().camera.position;
  EXPECT_GT(glm::distance(moved, eye), 1.0f) << "the drawn camera stayed where it was";
  const std::vector<bool> after = ModelCells(game, model);
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
  EXPECT_GT(changed, 20) << "the model looks the same from the turned camera";

  // Upward lowers the camera, never past its limit.
  Drag(game, OpenPicture(game), {0, -400});
  EXPECT_FLOAT_EQ(orbit->pitch, orbit->minPitch);

  // A press on a button belongs to it: dragged off the button, it neither clicks nor turns.
  const float turnedYaw = orbit->yaw, lowPitch = orbit->pitch;
  const DrawnWidget* next = game.Drawn("Next");
  ASSERT_NE(next, nullptr);
  // Starts at the button's centre and ends well outside it: for a button 100 wide, the release is
  // 110 pixels beyond its right edge.
  Drag(game, {next->rect.x + next->rect.width / 2, next->rect.y + next->rect.height / 2}, {next->rect.width + 60, 40});
  ASSERT_EQ(OrbitCameraInView(game.session->engine()), orbit) << "the drag clicked Next";
  EXPECT_FLOAT_EQ(orbit->yaw, turnedYaw);
  EXPECT_FLOAT_EQ(orbit->pitch, lowPitch);
}

TEST(WindowPreview, TheWheelBringsTheCameraCloserOrFartherWithinItsLimits) {
  WindowGame game;
  kits::OrbitCamera* orbit = OpenCharacters(game);
  ASSERT_NE(orbit, nullptr);
  const glm::vec2 open = OpenPicture(game);
  WindowGame::MouseTo(open.x, open.y);
  game.Frames(1);
  // Sends all notches as one event and returns the distance that results; positive notches bring
  // the camera closer.
  const auto wheel = [&](int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    WindowGame::Push(e);
    game.Frames(2);
    return orbit->distance;
  };
  const float start = orbit->distance;
  // With less room than one notch the first step would stop at the limit, and the exact difference
  // checked next would not hold.
  ASSERT_GT(start - orbit->minDistance, PreviewOrbit::kMetresPerNotch) << "no room to come closer";
  EXPECT_NEAR(wheel(1), start - PreviewOrbit::kMetresPerNotch, 1e-4f);
  // The drawn camera must follow too, not just the distance field.
  EXPECT_NEAR(glm::distance(game.window->world().lastDraws().camera.position, orbit->target->transform().position()),
              orbit->distance, 1e-3f);
  // Both counts are meant to overshoot, so the distance has to stop exactly on each limit.
  EXPECT_FLOAT_EQ(wheel(100), orbit->minDistance);
  EXPECT_FLOAT_EQ(wheel(-200), orbit->maxDistance);
  // Over a button the wheel is the menu's.
  const DrawnWidget* next = game.Drawn("Next");
  ASSERT_NE(next, nullptr);
  WindowGame::MouseTo(next->rect.x + 4, next->rect.y + 4);
  game.Frames(1);
  // The camera is at its farthest here, so three notches closer would show at once if the preview
  // took them.
  EXPECT_FLOAT_EQ(wheel(3), orbit->maxDistance);
}

TEST(WindowPreview, OneFingerTurnsTheModelAndTwoPinchItCloser) {
  WindowGame game(true);
  kits::OrbitCamera* orbit = OpenCharacters(game);
  ASSERT_NE(orbit, nullptr);
  const float w = static_cast<float>(game.window->width()), h = static_cast<float>(game.window->height());
  const auto finger = [&](Uint32 type, SDL_FingerID id, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as shares of the window, from 0 to 1, so pixels are divided by
    // its size.
    e.tfinger.x = at.x / w;
    e.tfinger.y = at.y / h;
    WindowGame::Push(e);
    game.Frames(1);
  };
  const glm::vec2 open = OpenPicture(game);
  const float yaw = orbit->yaw, distance = orbit->distance;
  finger(SDL_FINGERDOWN, 1, open);
  // The finger moves left to 25, 50, 75 and 100 pixels from its start, hence the negative turn
  // expected below.
  for (int step = 1; step <= 4; ++step) finger(SDL_FINGERMOTION, 1, open - glm::vec2(25 * step, 0));
  finger(SDL_FINGERUP, 1, open - glm::vec2(100, 0));
  EXPECT_NEAR(Turned(yaw, orbit->yaw), -100 * PreviewOrbit::kDegreesPerPixel, 1.0f);
  EXPECT_FLOAT_EQ(orbit->distance, distance);

  // Two fingers spreading 40 pixels apart come closer and do not turn.
  const float turned = orbit->yaw;
  finger(SDL_FINGERDOWN, 2, open);
  // The fingers start 20 pixels apart and end 60 apart, a spread of 40, while finger 2 stays
  // still.
  finger(SDL_FINGERDOWN, 3, open + glm::vec2(20, 0));
  finger(SDL_FINGERMOTION, 3, open + glm::vec2(60, 0));
  finger(SDL_FINGERUP, 3, open + glm::vec2(60, 0));
  finger(SDL_FINGERUP, 2, open);
  EXPECT_NEAR(orbit->distance, distance - 40 * PreviewOrbit::kMetresPerPinchPixel, 1e-4f);
  EXPECT_FLOAT_EQ(orbit->yaw, turned);
}

// The menus stand over a live level, its camera slowly circling; a loadout page shows its
// model through its own camera, and once the page is left the menus' camera has the view again
// (the page's camera stays behind, as the shop leaves it).
TEST(WindowPreview, TheMenusStandOverALiveLevelThatTheLoadoutPagesGiveBack) {
  WindowGame game;
  ASSERT_TRUE(game.Click("Relevant ads"));
  ASSERT_TRUE(game.Await("Characters", 10));
  // Checks that the level, not a preview, is in view, and returns the drawn camera's position so
  // that two moments can be compared.
  const auto overLevel = [&](const char* where) {
    const SceneDraws& draws = game.window->world().lastDraws();
    EXPECT_TRUE(draws.camera.found) << where;
    EXPECT_EQ(OrbitCameraInView(game.session->engine()), nullptr) << where;
    EXPECT_FALSE(draws.lands.empty()) << where << ": no land under the menus";
    EXPECT_GE(draws.instances.size(), 3u) << where << ": no buildings";
    return draws.camera.position;
  };
  const glm::vec3 first = overLevel("the main menu");
  game.Frames(60);
  EXPECT_GT(glm::distance(overLevel("a second later"), first), 0.5f) << "the camera stands still";

  // The same walk as OpenCharacters without its first label, which was already clicked above.
  for (const char* label : {"Characters", "Back", "Weapons", "Back", "Characters"})
    ASSERT_TRUE(game.Click(label)) << label;
  ASSERT_TRUE(game.Await("Next", 5));
  game.Frames(2);
  kits::OrbitCamera* orbit = OrbitCameraInView(game.session->engine());
  ASSERT_NE(orbit, nullptr);
  EXPECT_FALSE(game.window->world().lastDraws().camera.playerView);
  EXPECT_LT(glm::distance(game.window->world().lastDraws().camera.position, orbit->transform().position()), 0.01f);
  ASSERT_TRUE(game.Click("Back"));
  ASSERT_TRUE(game.Await("Weapons", 5));
  game.Frames(2);
  overLevel("back on the main menu");
}

}  // namespace
}  // namespace app
