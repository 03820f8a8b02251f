// Typing letter by letter on game time, after a start delay, and stopping.

#include <cmath>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/kits/Typewriter.h"

namespace {

// Types into a text component on the same object and compares the text after exact numbers of
// frames. Type empties the text, and the frames run afterwards bring the letters in as game time
// passes. With steps of 1/64 s a letter delay of 0.125 s is exactly 8 frames, so a test can stop
// one frame before a letter is due.
constexpr float kStep = 1.0f / 64.0f;

class TypewriterTest : public testing::Test {
 protected:
  engine::Engine engine;
  engine::GameObject& label = engine.CreateObject("objective");
  engine::Text& text = label.AddComponent<engine::Text>();
  kits::Typewriter& typewriter = label.AddComponent<kits::Typewriter>();

  TypewriterTest() {
    typewriter.letterDelay = 0.125f;
    engine.Frame(kStep);  // the typewriter's first frame
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) engine.Frame(kStep);
  }
};

TEST_F(TypewriterTest, LettersFollowTheStartDelayOneEveryLetterDelay) {
  text.text = "old text";
  int finished = 0;
  typewriter.onFinished.AddListener([&] { ++finished; });
  typewriter.Type("Kill", 0.5f);
  EXPECT_EQ(text.text, "");  // emptied at once

  // The first letter waits for the start delay and one letter delay, 0.5 + 0.125 s or 40 frames;
  // after 39 the text must still be empty.
  Run(0.625f - kStep);
  EXPECT_EQ(text.text, "");
  Run(kStep);
  EXPECT_EQ(text.text, "K");
  Run(0.125f);
  EXPECT_EQ(text.text, "Ki");
  Run(0.25f);
  EXPECT_EQ(text.text, "Kill");
  EXPECT_FALSE(typewriter.typing());
  // A further second with nothing left to type shows that the end is reported once and not on
  // every frame.
  Run(1.0f);
  EXPECT_EQ(finished, 1);
}

TEST_F(TypewriterTest, StopKeepsWhatWasTypedAndANewTextStartsOver) {
  typewriter.Type("Find the key");
  Run(0.375f);
  EXPECT_EQ(text.text, "Fin");
  typewriter.Stop();
  Run(2.0f);
  EXPECT_EQ(text.text, "Fin");

  typewriter.Type("Go");
  Run(0.125f);
  EXPECT_EQ(text.text, "G");
}

TEST_F(TypewriterTest, PausedGameTimeHoldsTheTypingAndLettersAreWholeCharacters) {
  typewriter.Type("Ça va");
  // The second of frames below would cover eight letter delays, so any letter typed then would
  // show that real time was counted.
  engine::Time::SetTimeScale(0.0f);
  Run(1.0f);
  EXPECT_EQ(text.text, "");
  engine::Time::SetTimeScale(1.0f);
  Run(0.125f);
  EXPECT_EQ(text.text, "Ç");  // two bytes, one letter
}

}  // namespace
