#include <gtest/gtest.h>

#include "window/StackedLabels.h"

namespace app {
namespace {

TEST(StackedLabels, FreeLabelsKeepTheirPlacesAndCrowdedOnesStackAboveTheFirst) {
  // Apart, side by side, and one touching another's edge: nobody moves.
  const std::vector<LayoutRect> apart = {{100, 100, 20, 14}, {121, 100, 20, 14}, {100, 114, 20, 14}};
  const auto kept = StackLabels(apart, 2);
  for (size_t i = 0; i < apart.size(); ++i) EXPECT_FLOAT_EQ(kept[i].y, apart[i].y) << i;

  // Four guards in a huddle, their numbers all but on one spot: the first keeps his place and
  // the others go up in a column over him, each clear of every other.
  const std::vector<LayoutRect> huddle = {{100, 100, 20, 14}, {104, 101, 20, 14}, {98, 99, 22, 14}, {102, 100, 12, 14}};
  const auto stacked = StackLabels(huddle, 2);
  ASSERT_EQ(stacked.size(), huddle.size());
  EXPECT_FLOAT_EQ(stacked[0].y, 100);
  for (size_t i = 0; i < stacked.size(); ++i) {
    EXPECT_FLOAT_EQ(stacked[i].x, huddle[i].x) << i << " moved sideways";
    EXPECT_LE(stacked[i].y, huddle[i].y) << i << " moved down";
    for (size_t j = i + 1; j < stacked.size(); ++j) EXPECT_FALSE(stacked[i].Overlaps(stacked[j])) << i << " and " << j;
  }
  EXPECT_GT(stacked[3].y, 100 - 4 * 16) << "the column is no taller than the four labels";
}

}  // namespace
}  // namespace app
