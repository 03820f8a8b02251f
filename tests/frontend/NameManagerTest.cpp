// The name dialog: the prompt's timing, the empty name refused, any other name stored.

#include <gtest/gtest.h>

#include "FrontendMenuScene.h"

namespace {

class NameManagerTest : public frontend_test::MenuSceneTest {
 protected:
  void Open() { nameDialog.SetActive(true); }
};

TEST_F(NameManagerTest, PromptTypesAfterATenthAndTheInputShowsAfterTwoSeconds) {
  Prm::SetPlayerName("Ghost");
  // Old text and a visible warning are put in place first, so the checks show that opening resets
  // both.
  promptText.text = "old";
  required.SetActive(true);
  Open();
  EXPECT_TRUE(promptObject.activeSelf());
  EXPECT_EQ(promptText.text, "");
  EXPECT_EQ(placeholderText.text, "Ghost");
  EXPECT_FALSE(nameInput.activeSelf());
  EXPECT_FALSE(okButton.gameObject().activeSelf());
  EXPECT_FALSE(required.activeSelf());
  EXPECT_FALSE(okButton.Press());  // the confirm control cannot be reached yet

  RunFor(0.05);
  EXPECT_FALSE(prompt.typing());
  RunFor(0.1);
  EXPECT_TRUE(prompt.typing());
  // The runs add up to 1.65 seconds here and 2.05 after the next one, either side of the two
  // second mark.
  RunFor(1.5);
  EXPECT_FALSE(nameInput.activeSelf());
  RunFor(0.4);
  EXPECT_TRUE(nameInput.activeSelf());
  EXPECT_TRUE(okButton.gameObject().activeSelf());
  EXPECT_EQ(promptText.text, "Enter your name......!");
}

TEST_F(NameManagerTest, ReopenedDialogStartsItsTimingAfresh) {
  Open();
  RunFor(1.5);
  nameDialog.SetActive(false);
  Open();
  RunFor(1.0);  // 2.5 s after the first opening, 1 s after the second
  EXPECT_FALSE(okButton.gameObject().activeSelf());
  RunFor(1.1);
  EXPECT_TRUE(okButton.gameObject().activeSelf());
}

TEST_F(NameManagerTest, EmptyNameVibratesWarnsAndStoresNothing) {
  Prm::SetPlayerName("Agent");
  Open();
  RunFor(2.1);
  // Nothing was typed. The stored name appears only as the placeholder and must not count as
  // input.
  EXPECT_TRUE(okButton.Press());
  EXPECT_EQ(engine.device().vibrations, 1);
  EXPECT_TRUE(required.activeSelf());
  EXPECT_TRUE(nameDialog.activeSelf());
  EXPECT_EQ(Prm::GetPlayerName(), "Agent");
  EXPECT_EQ(Prm::GetIsPlayerNameSet(), 0);
  EXPECT_EQ(frontend_test::Clicks(nameClick), 1);
}

TEST_F(NameManagerTest, NameOfSpacesIsAcceptedAndShownByTheTopBarAtOnce) {
  Open();
  RunFor(2.1);
  required.SetActive(true);
  // Only an empty text is refused; spaces are stored untrimmed.
  ASSERT_TRUE(nameField.UserType("   "));
  EXPECT_TRUE(okButton.Press());
  EXPECT_EQ(Prm::GetPlayerName(), "   ");
  EXPECT_EQ(Prm::GetIsPlayerNameSet(), 3);
  EXPECT_FALSE(nameDialog.activeSelf());
  EXPECT_FALSE(required.activeSelf());
  EXPECT_EQ(nameText.text, "   ");
  EXPECT_EQ(engine.device().vibrations, 0);
}

}  // namespace
