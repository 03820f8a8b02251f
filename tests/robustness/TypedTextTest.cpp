// Text a player or a script types into the game, and text a script gets wrong: a name is cut
// to the field's character limit without splitting a character, and a script's error quotes
// its words escaped like every other output, so neither can upset a terminal.

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "HostProcess.h"
#include "script/ScriptParser.h"
#include "TextFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "support/ReturningPlayer.h"

namespace robustness {
namespace {

namespace fs = std::filesystem;

std::string Times(int count, const std::string& text) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

TEST(TypedText, TheNameFieldKeepsAtMostItsLimitOfWholeCharacters) {
  engine::Engine engine;
  auto& field = engine.CreateObject("NameInput").AddComponent<engine::InputField>();
  field.characterLimit = 24;
  const std::string e = "\xc3\xa9", rifle = "\xf0\x9f\x94\xab";  // two and four bytes
  const std::pair<std::string, std::string> cases[] = {
      {Times(24, "a"), Times(24, "a")},
      {Times(30, "a"), Times(24, "a")},
      {Times(30, e), Times(24, e)},
      {Times(23, "a") + rifle + "b", Times(23, "a") + rifle},
      {Times(25, rifle), Times(24, rifle)},
      {Times(23, "a") + "\xff\xfe", Times(23, "a") + "\xff"},  // a broken byte is a character of its own
      {"", ""},
  };
  for (const auto& [typed, kept] : cases) {
    SCOPED_TRACE(app::EscapeControls(typed));
    ASSERT_TRUE(field.UserType(typed));
    EXPECT_EQ(field.text, kept);
  }
  // Text set by the game itself is not the player's typing and is not cut.
  field.text = Times(30, e);
  EXPECT_EQ(field.text.size(), 60u);
}

TEST(TypedText, AScriptTypingALongNameStoresItsFirst24Characters) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("longshot-typed-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path profile = dir / "profile.db";
  RemoveProfile(profile);
  const std::string name = Times(20, "\xc3\xa9") + Times(10, "\xe2\x98\x85");  // 30 characters, 70 bytes
  const std::string kept = Times(20, "\xc3\xa9") + Times(4, "\xe2\x98\x85");
  const fs::path script =
      WriteScript(dir / "script.txt", std::string(testing_support::kConsentAndTutorial) +
                                          "await Name 10\nclick Name\nawait OK 10\ntype Name \"" + name +
                                          "\"\nclick OK\nwait 1\nexpect pref PlayerName \"" + kept + "\"\n");
  const HostRun run = RunHost({"--headless", script.string(), "--profile", profile.string()});
  EXPECT_EQ(run.exitCode, 0) << run.Output();
  fs::remove_all(dir);
}

TEST(TypedText, AScriptErrorQuotesItsWordsEscapedLikeEveryOtherOutput) {
  // What a terminal acts on: C0 and C1 controls, raw or encoded, and direction overrides.
  // Each escape ends where its literal does, so a following letter is not read as a digit.
  const std::string hostile[] = {"\x1b[2J", std::string("\x9b") + "31m", std::string("\xc2\x9b") + "31m",
                                 std::string("\xe2\x80\xae") + "desrever", "\xe2\x81\xa6"};
  for (const std::string& word : hostile) {
    SCOPED_TRACE(app::EscapeControls(word));
    for (const std::string& line : {"frobnicate" + word, "wait " + word, "aim at " + word}) {
      const app::ParsedLine parsed = app::ParseScriptLine(line, 7);
      ASSERT_FALSE(parsed.error.empty());
      EXPECT_NE(parsed.error.find(app::EscapeControls(word)), std::string::npos) << app::EscapeControls(parsed.error);
      EXPECT_EQ(app::SanitizeForTerminal(parsed.error), parsed.error) << app::EscapeControls(parsed.error);
    }
  }
}

}  // namespace
}  // namespace robustness
