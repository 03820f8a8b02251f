// The window's keys and pointer on menus: Esc is the way out of what is on screen and pauses
// a mission, F10 quits, a press never lands on a screen that came after it, the freed pointer
// rests off the controls, and a link opens in the desktop's browser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetQuery.h"
#include "WindowGame.h"
#include "mission/GameStateManager.h"
#include "platform/engine/Ui.h"
#include "profile/PlayerRecordsManager.h"

namespace app {
namespace {

using testing::WindowGame;

void Tap(SDL_Keycode key) {
  WindowGame::Key(key);
  WindowGame::Key(key, false);
}

// Past consent and the guided tour of both showcases: the whole main menu is open.
void ToTheMainMenu(WindowGame& game) {
  for (const char* label : {"Relevant ads", "Characters", "Back", "Weapons", "Back"})
    ASSERT_TRUE(game.Click(label)) << "never offered " << label;
}

bool Covered(const WindowGame& game, float x, float y) {
  for (const DrawnWidget& d : game.window->drawnWidgets())
    if (dynamic_cast<engine::Button*>(d.widget.get()) && d.rect.Contains(x, y)) return true;
  return false;
}

TEST(WindowMenuKeys, EscIsTheWayOutOfEachScreenAndF10Quits) {
  WindowGame game;
  ToTheMainMenu(game);
  ASSERT_TRUE(game.Await("Settings"));
  struct Step {
    const char* open;      // clicked to reach the screen
    const char* there;     // a button only that screen shows
    const char* back;      // shown again once Esc has left it
    const char* notThere;  // gone after Esc
  } steps[] = {
      {"Settings", "Back", "Settings", "Back"},
      {"Name", "Cancel", "Name", "Cancel"},
      {"Play", "Survival", "Settings", "Survival"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.open);
    ASSERT_TRUE(game.Click(step.open));
    ASSERT_TRUE(game.Await(step.there));
    Tap(SDLK_ESCAPE);
    // Leaving mission selection may bring an interstitial, closed as a player would.
    EXPECT_TRUE(game.AwaitClosingAds([&] { return game.Drawn(step.back) != nullptr; }));
    EXPECT_EQ(game.Drawn(step.notThere), nullptr);
  }
  // The name dialog is left as it was: Esc does not keep what was typed.
  const std::string before = PlayerRecordsManager::GetPlayerName();
  ASSERT_TRUE(game.Click("Name"));
  ASSERT_TRUE(game.Await("Cancel"));
  Tap(SDLK_ESCAPE);
  game.Frames(3);
  EXPECT_EQ(PlayerRecordsManager::GetPlayerName(), before);

  // The difficulty screen closes alone; the story page stays under it.
  ASSERT_TRUE(game.Click("Play"));
  ASSERT_TRUE(game.Click("Story"));
  ASSERT_TRUE(game.Click("Difficulty"));
  ASSERT_TRUE(game.Await("Close"));
  Tap(SDLK_ESCAPE);
  game.Frames(3);
  EXPECT_EQ(game.Drawn("Close"), nullptr);
  EXPECT_NE(game.Drawn("Mission 1"), nullptr);

  EXPECT_FALSE(game.window->closeRequested());
  Tap(SDLK_F10);
  game.Frames(1);
  EXPECT_TRUE(game.window->closeRequested());
}

TEST(WindowMenuKeys, EscPausesTheMissionAndClosesAnAd) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  Tap(SDLK_ESCAPE);
  // The pause may bring an interstitial: Esc closes it as the ad's Close would.
  bool sawAd = false;
  for (int i = 0; i < 120 && !game.Drawn("Resume"); ++i) {
    if (FullScreenAdShown(&game.session->ads())) {
      sawAd = true;
      Tap(SDLK_ESCAPE);
    }
    game.Frames(1);
  }
  EXPECT_FALSE(FullScreenAdShown(&game.session->ads())) << (sawAd ? "the ad stayed" : "");
  ASSERT_NE(game.Drawn("Resume"), nullptr);
  EXPECT_FALSE(game.window->playing());
}

// The press went down on the main menu; before the next frame the menu gave way to the mode
// page, whose Story button stands where the press is. Letting go must not press it.
TEST(WindowMenuKeys, APressThatBeganBeforeAScreenAppearedNeverPressesIt) {
  WindowGame game;
  ToTheMainMenu(game);
  ASSERT_TRUE(game.Click("Play"));
  ASSERT_TRUE(game.Await("Story"));
  const DrawnWidget story = *game.Drawn("Story");
  ASSERT_TRUE(game.Click("Back"));
  ASSERT_TRUE(game.AwaitClosingAds([&] { return game.Drawn("Play") != nullptr; }));
  game.Frames(30);
  const int x = static_cast<int>(story.rect.x + story.rect.width / 2);
  const int y = static_cast<int>(story.rect.y + story.rect.height / 2);
  WindowGame::MouseTo(static_cast<float>(x), static_cast<float>(y));
  game.Frames(1);
  engine::Ref<engine::Button> play = FindButton(game.session->engine(), &game.session->ads(), {"Play"}, true);
  ASSERT_TRUE(play);
  WindowGame::MouseButton(true, SDL_BUTTON_LEFT, x, y);
  game.session->engine().Post([play] {
    if (play) play->Press();
  });
  game.Frames(2);
  ASSERT_NE(game.Drawn("Story"), nullptr) << "the mode page came";
  WindowGame::MouseButton(false, SDL_BUTTON_LEFT, x, y);
  game.Frames(3);
  EXPECT_NE(game.Drawn("Story"), nullptr) << "the held press chose a story";
  EXPECT_EQ(game.Drawn("Mission 1"), nullptr);
  // A fresh click there does press it.
  ASSERT_TRUE(game.Click("Story"));
  EXPECT_TRUE(game.Await("Mission 1", 2));
}

TEST(WindowMenuKeys, TheFreedPointerRestsOffTheControlsOfTheScreenThatCame) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  ASSERT_EQ(game.session->mission().Die(), "");
  game.AwaitClosingAds([&] { return game.Drawn("Retry") != nullptr; }, 600);
  ASSERT_NE(game.Drawn("Retry"), nullptr);
  game.Frames(2);
  EXPECT_FALSE(Covered(game, game.window->pointerX(), game.window->pointerY()))
      << "the pointer rests at " << game.window->pointerX() << ", " << game.window->pointerY();
}

TEST(WindowMenuKeys, ALinkOpensInTheBrowserAndSaysSo) {
  std::vector<std::string> opened;
  WindowSettings settings;
  settings.openAddress = [&opened](const std::string& address) {
    opened.push_back(address);
    return true;
  };
  WindowGame game(settings);
  ToTheMainMenu(game);
  ASSERT_TRUE(game.Click("More games"));
  game.Frames(3);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened.front().find("://"), std::string::npos) << opened.front();
  EXPECT_EQ(game.window->notice(), "Opened: " + opened.front());
}

}  // namespace
}  // namespace app
