// The sensitivity slider shows and stores whole steps.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "frontend/SenstivitySettings.h"

namespace {

// Checks a sensitivity component that ties a slider to the profile. Attach wires it up while the
// holder is inactive, so a test can store a value first and then activate the holder to have it
// read. Slider moves reach the component through the listener added in Attach.
class SenstivitySettingsTest : public frontend_test::MenuTest {
 protected:
  engine::GameObject& holder = Object("sensitivity");
  engine::Slider& slider = Object("slider", &holder).AddComponent<engine::Slider>();
  engine::Text& label = Object("label", &holder).AddComponent<engine::Text>();
  engine::AudioSource& source = MakeClick("tick", &holder);

  SenstivitySettings& Attach() {
    holder.SetActive(false);
    auto& sensitivity = holder.AddComponent<SenstivitySettings>();
    sensitivity.slider = slider;
    sensitivity.settingText = label;
    sensitivity.source = source;
    slider.onValueChanged.AddListener([&sensitivity](float) { sensitivity.Test(); });
    return sensitivity;
  }
};

TEST_F(SenstivitySettingsTest, ShownSliderLoadsTheStoredStep) {
  slider.maxValue = 10;
  Prm::SetSensitivity(7);
  auto& sensitivity = Attach();
  holder.SetActive(true);
  EXPECT_FLOAT_EQ(sensitivity.sen, 7.0f);
  EXPECT_FLOAT_EQ(slider.value(), 7.0f);
  EXPECT_EQ(label.text, "7");
  Prm::SetSensitivity(4);
  // Init reads the profile again, so a value stored after activation reaches the label without
  // hiding the holder.
  sensitivity.Init();  // the mission controller's own call
  EXPECT_EQ(label.text, "4");
}

TEST_F(SenstivitySettingsTest, MovedSliderRoundsShowsAndStores) {
  slider.maxValue = 10;
  Attach();
  holder.SetActive(true);
  ASSERT_TRUE(slider.UserSet(2.6f));
  EXPECT_EQ(Prm::GetSensitivity(), 3);
  EXPECT_EQ(label.text, "3");
  EXPECT_EQ(frontend_test::Clicks(source), 1);
  // 2.4 goes down to 2 where 2.6 went up to 3, so plain truncation or rounding up would fail one
  // of the two.
  ASSERT_TRUE(slider.UserSet(2.4f));
  EXPECT_EQ(Prm::GetSensitivity(), 2);
}

}  // namespace
