// The terminal's replays list: kept ones marked, the arrows move within it, Enter chooses,
// and an empty list says so and chooses nothing.

#include <gtest/gtest.h>

#include "terminal/TerminalReplayList.h"

namespace app {
namespace {

TEST(TerminalReplayList, TheArrowsChooseWithinTheListAndEnterWatchesTheChosenOne) {
  TerminalReplayList list;
  list.Open({{"kept/best-S1_M1-a.replay", true, "best-S1_M1-a", "completed"},
             {"b.replay", false, "b", "failed"},
             {"c.replay", false, "c", "unreadable"}});
  using Key = TerminalReplayList::Key;
  using Answer = TerminalReplayList::Answer;
  list.Press(Key::Up);  // already at the top
  list.Press(Key::Down);
  list.Press(Key::Down);
  list.Press(Key::Down);  // already at the bottom
  EXPECT_EQ(list.Press(Key::Enter), Answer::Watch);
  EXPECT_EQ(list.chosen()->title, "c");
  MemoryCanvas canvas(8, 60);
  list.Draw(canvas);
  EXPECT_EQ(canvas.Line(2), "* best-S1_M1-a  completed");
  EXPECT_EQ(canvas.Line(4), "  c  unreadable");
  EXPECT_EQ(canvas.InkAt(4, 2), Ink::Focus);
  EXPECT_EQ(list.Press(Key::Escape), Answer::Close);
  EXPECT_FALSE(list.open());
}

TEST(TerminalReplayList, AnEmptyListSaysSoAndWatchesNothing) {
  TerminalReplayList list;
  list.Open({});
  EXPECT_EQ(list.Press(TerminalReplayList::Key::Enter), TerminalReplayList::Answer::None);
  EXPECT_EQ(list.chosen(), nullptr);
  MemoryCanvas canvas(6, 80);
  list.Draw(canvas);
  EXPECT_NE(canvas.Text().find("No replays yet"), std::string::npos);
}

}  // namespace
}  // namespace app
