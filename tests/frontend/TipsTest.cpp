// The tip label is always blanked; the agreement label always shows the authored text.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/Tips.h"

namespace {

using LabelTest = frontend_test::MenuTest;

// Checks two components that write a label when their holder becomes active. The holder is built
// inactive so that the fields can be filled first, and the tip test shows it a second time to
// prove the text is written again.
TEST_F(LabelTest, TipLabelIsASingleSpaceOnEveryActivation) {
  engine::GameObject& holder = Object("tip");
  holder.SetActive(false);
  auto& label = holder.AddComponent<engine::Text>();
  auto& tips = holder.AddComponent<Tips>();
  // A real tip is supplied, yet the label must still end up as one space.
  tips.tips = {"Aim for the head"};
  label.text = "old tip";
  holder.SetActive(true);
  EXPECT_EQ(label.text, " ");
  // The test never assigns this reference: the component finds the Text on its own object.
  EXPECT_EQ(tips.text.get(), &label);
  label.text = "changed";
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_EQ(label.text, " ");
}

TEST_F(LabelTest, AgreementTextFillsItsLabelWhenShown) {
  engine::GameObject& holder = Object("privacy");
  holder.SetActive(false);
  auto& label = Object("body", &holder).AddComponent<engine::Text>();
  auto& policy = holder.AddComponent<PrivacyPolicy>();
  policy.m_Text_privacyPolicy = label;
  policy.AgrementText = "We keep your profile on this device.";
  holder.SetActive(true);
  EXPECT_EQ(label.text, "We keep your profile on this device.");
}

}  // namespace
