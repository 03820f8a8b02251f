// A name typed on the terminal: whole characters under the field's limit, kept by Enter,
// dropped by Esc with the field's name as it was.

#include "terminal/TerminalNameEdit.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"

namespace app {
namespace {

Key Typed(wint_t code) { return Key{false, code}; }

class NameEditTest : public testing::Test {
 protected:
  NameEditTest() : field_(engine_.CreateObject("Name").AddComponent<engine::InputField>()) {
    field_.text = "Agent";
    field_.characterLimit = 8;
    std::setlocale(LC_ALL, "C.UTF-8");  // as a player's terminal
  }
  ~NameEditTest() override { std::setlocale(LC_ALL, "C"); }

  void Type(const std::vector<Key>& keys) {
    for (const Key& key : keys) edit_.Press(key, engine_);
  }

  engine::Engine engine_;
  engine::InputField& field_;
  NameEdit edit_;
};

TEST_F(NameEditTest, EnterKeepsWholeCharactersUpToTheLimit) {
  edit_.Start(field_);
  // Backspace takes a two-byte character whole; the limit stops at eight characters.
  Type({Typed(0xE9), Typed(127), Typed(' '), Typed(0xE9), Typed('x'), Typed('y'), Typed('z')});
  EXPECT_EQ(edit_.text(), "Agent \xC3\xA9x");
  EXPECT_EQ(edit_.Press(Key{false, '\n'}, engine_), NameEdit::Outcome::Kept);
  EXPECT_FALSE(edit_.active());
  EXPECT_EQ(field_.text, "Agent");  // given to the field on the next frame, as a player's typing
  engine_.Frame(1.0f / 60);
  EXPECT_EQ(field_.text, "Agent \xC3\xA9x");
}

TEST_F(NameEditTest, EscDropsWhatWasTyped) {
  edit_.Start(field_);
  Type({Typed(127), Typed(127), Typed('X')});
  EXPECT_EQ(edit_.text(), "AgeX");
  EXPECT_EQ(edit_.Press(Key{false, 27}, engine_), NameEdit::Outcome::Dropped);
  engine_.Frame(1.0f / 60);
  EXPECT_EQ(field_.text, "Agent");
}

// Under a locale that cannot encode it, a typed letter is refused (and the player told), never
// lost without a word; what was typed stays.
TEST_F(NameEditTest, ACharacterTheTerminalCannotEncodeIsRefused) {
  std::setlocale(LC_ALL, "C");
  edit_.Start(field_);
  EXPECT_EQ(edit_.Press(Typed(0xE9), engine_), NameEdit::Outcome::Refused);
  EXPECT_EQ(edit_.Press(Typed('s'), engine_), NameEdit::Outcome::Typing);
  EXPECT_EQ(edit_.text(), "Agents");
  EXPECT_NE(NameEdit::RefusedWords().find("character set (ANSI_X3.4-1968)"), std::string::npos);
}

}  // namespace
}  // namespace app
