// The window's controls as a player sets them: a key chosen on the Controls panel acts in the
// next mission and the one it replaced does not; a key in use is refused with a message.

#include <gtest/gtest.h>

#include <string>

#include "WindowGame.h"

namespace app {
namespace {

using testing::WindowGame;

// From a fresh profile to the main menu's Controls panel, every step a click.
bool OpenControls(WindowGame& game) {
  for (const char* label : {"Relevant ads", "Characters", "Back", "Weapons", "Back", "Controls"})
    if (!game.Click(label)) {
      ADD_FAILURE() << "never offered " << label;
      return false;
    }
  return true;
}

TEST(WindowControls, AKeyChosenOnThePanelFiresInTheMissionAndTheOldButtonDoesNot) {
  WindowGame game;
  ASSERT_TRUE(OpenControls(game));
  ASSERT_TRUE(game.Click("Fire: Left Button"));
  game.Frames(2);
  EXPECT_EQ(game.Said(), "Press a key for Fire (Esc keeps Left Button)");
  WindowGame::Key(SDLK_q);
  game.Frames(2);
  EXPECT_EQ(game.Said(), "Q is already Switch weapon: choose another key");
  WindowGame::Key(SDLK_f);
  game.Frames(2);
  EXPECT_EQ(game.Said(), "Fire: F");
  EXPECT_NE(game.Drawn("Fire: F"), nullptr);
  EXPECT_EQ(game.session->engine().store().GetString("Binding.Window.Fire"), "F");

  ASSERT_TRUE(game.Click("Back"));
  for (const char* label : {"Play", "Story", "Mission 1", "Start", "Play"}) ASSERT_TRUE(game.Click(label)) << label;
  game.Frames(30);
  ASSERT_TRUE(game.window->playing());
  ASSERT_EQ(game.session->mission().AimAngles(0.0f, 0.0f), "");
  WindowGame::MouseButton(true);
  game.Frames(1);
  WindowGame::MouseButton(false);
  EXPECT_EQ(game.RoundsLanded(60), 0) << "the left button no longer fires";
  WindowGame::Key(SDLK_f);
  game.Frames(1);
  WindowGame::Key(SDLK_f, false);
  EXPECT_EQ(game.RoundsLanded(60), 1) << "F fires";
}

TEST(WindowControls, EscGivesUpTheChoiceAndResetBringsTheDefaultsBack) {
  WindowGame game;
  ASSERT_TRUE(OpenControls(game));
  ASSERT_TRUE(game.Click("Hold breath: Left Shift, Right Shift"));
  WindowGame::MouseButton(true, SDL_BUTTON_MIDDLE);
  game.Frames(1);
  WindowGame::MouseButton(false, SDL_BUTTON_MIDDLE);
  game.Frames(2);
  EXPECT_NE(game.Drawn("Hold breath: Middle Button"), nullptr) << "a mouse button binds too";
  ASSERT_TRUE(game.Click("Reload: R"));
  WindowGame::Key(SDLK_ESCAPE);
  game.Frames(2);
  EXPECT_EQ(game.Said(), "Reload keeps R");
  EXPECT_TRUE(game.Drawn("Reset to defaults")) << "Esc while choosing a key does not close the panel";
  ASSERT_TRUE(game.Click("Reset to defaults"));
  EXPECT_TRUE(game.Await("Hold breath: Left Shift, Right Shift"));
  EXPECT_FALSE(game.session->engine().store().HasKey("Binding.Window.Breath"));
}

}  // namespace
}  // namespace app
