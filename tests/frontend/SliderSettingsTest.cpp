// The zoom slider's range follows the weapon; hiding it always means no zoom.

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "MenuFixture.h"
#include "frontend/SliderSettings.h"

namespace {

// Checks how a zoom slider's lower bound follows the selected weapon and how its value drives
// shouldZoom. The range test stores a weapon and then activates the holder, which is when the
// component sets the bound. The other test moves the slider through a listener and then hides the
// holder.
struct ZoomCase {
  int weapon;
  float minimum;
};

class ZoomRange : public frontend_test::MenuTest, public testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomRange, MinimumFollowsTheSelectedWeapon) {
  engine::GameObject& holder = Object("zoom");
  holder.SetActive(false);
  auto& slider = holder.AddComponent<engine::Slider>();
  slider.minValue = 0.5f;  // authored
  slider.maxValue = 10.0f;
  auto& zoom = holder.AddComponent<SliderSettings>();
  zoom.slider = slider;
  Prm::SetCurrentlySelectedGun(GetParam().weapon);
  holder.SetActive(true);
  EXPECT_FLOAT_EQ(slider.minValue, GetParam().minimum);
}

// Weapons 0 to 3 have their own minimum; 4 and -1 are unknown and keep the authored 0.5.
INSTANTIATE_TEST_SUITE_P(Weapons, ZoomRange,
                         testing::Values(ZoomCase{0, 6.0f}, ZoomCase{1, 2.0f}, ZoomCase{2, 8.0f}, ZoomCase{3, 1.0f},
                                         ZoomCase{4, 0.5f}, ZoomCase{-1, 0.5f}),
                         testing_support::CaseNumber());

using ZoomSlider = frontend_test::MenuTest;

TEST_F(ZoomSlider, HiddenDropsBackToNoZoom) {
  engine::GameObject& holder = Object("zoom");
  auto& slider = holder.AddComponent<engine::Slider>();
  slider.maxValue = 10.0f;
  auto& zoom = holder.AddComponent<SliderSettings>();
  zoom.slider = slider;
  slider.onValueChanged.AddListener([&zoom](float) { zoom.OnChangeFunction(); });
  // 10 is the maximum and means no zoom, so the user's 4 turns shouldZoom on and the return to 10
  // turns it off.
  slider.SetValue(10.0f);
  ASSERT_TRUE(slider.UserSet(4.0f));
  EXPECT_TRUE(zoom.shouldZoom);
  ASSERT_TRUE(slider.UserSet(10.0f));
  EXPECT_FALSE(zoom.shouldZoom);
  ASSERT_TRUE(slider.UserSet(3.0f));
  // Zoom is on at 3 here, so the component has to reset both the slider and the flag itself.
  holder.SetActive(false);
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
  EXPECT_FALSE(zoom.shouldZoom);
}

}  // namespace
