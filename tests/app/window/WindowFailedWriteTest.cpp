// A profile write that fails while the window plays: the window says so and lets the mouse
// go, and play ends (the program then exits 3; see play.window_failed_write).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include "WindowGame.h"
#include "support/FailingWriteStore.h"
#include "window/WindowHost.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using testing::WindowGame;

// The mission is won while the mouse aims, and its pay cannot be kept.
TEST(WindowFailedWrite, TheWindowShowsTheMessageAndLetsTheMouseGo) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  ASSERT_TRUE(game.window->mouseAims());
  testing_support::FailWritesOf(game.session->engine(), "Cash").armed = true;
  ASSERT_EQ(game.session->mission().KillAll(), "");
  bool ended = false;
  for (int i = 0; i < 15 * 60 && !ended; ++i) {
    game.window->PumpEvents();
    ended = !PlayFrame(*game.window);
  }
  ASSERT_TRUE(ended) << "the pay was never written";
  EXPECT_THAT(game.window->fatalMessage(), HasSubstr("cannot keep the profile: Cash failed (disk full)"));
  EXPECT_FALSE(game.window->mouseAims());
  EXPECT_FALSE(game.window->playing());

  // What the host draws until it stops: the message, whole, in the middle of the window
  // (from the second frame on, once ImGui has measured it).
  for (int i = 0; i < 2; ++i) {
    game.window->Draw();
    game.window->Present();
  }
  game.window->Draw();
  const ImGuiWindow* shown = ImGui::FindWindowByName("##fatal");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->Active);
  EXPECT_TRUE(shown->Rect().Contains(ImVec2(game.window->width() / 2.0f, game.window->height() / 2.0f)));
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  int glyphVertices = 0;
  for (const ImDrawVert& v : shown->DrawList->VtxBuffer)
    if (v.uv.x != white.x || v.uv.y != white.y) ++glyphVertices;
  int letters = 0;
  for (char c : game.window->fatalMessage()) letters += c == ' ' ? 0 : 1;
  EXPECT_GE(glyphVertices / 4, letters);
  game.window->Present();
}

}  // namespace
}  // namespace app
