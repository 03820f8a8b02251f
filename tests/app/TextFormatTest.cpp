/*
 * Checks the program's text and command-line helpers on fixed inputs, each test calling plain
 * functions and comparing what they return. Numbers are written short but must read back exactly;
 * outside text is either escaped so that every byte can be recovered, or flattened so that a
 * terminal obeys none of it. The option tests cover where the profile and content are looked for,
 * and how arguments are accepted or refused. They share no state, and only the content lookup
 * touches the disk.
 */
#include "TextFormat.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "Options.h"

namespace app {
namespace {

// The float itself decides the digits: 0.47f widened to double is about 0.46999999881, yet "0.47"
// is enough to get the same float back.
TEST(TextFormat, NumbersReadBackExactly) {
  EXPECT_EQ(ShortestNumber(1.0f), "1");
  EXPECT_EQ(ShortestNumber(0.0f), "0");
  EXPECT_EQ(ShortestNumber(-0.0f), "0");
  EXPECT_EQ(ShortestNumber(1e-7f), "1e-07");
  EXPECT_EQ(ShortestNumber(0.47f), "0.47");
  EXPECT_EQ(ShortestNumber(0.9f), "0.9");
  EXPECT_EQ(ShortestNumber(2.5), "2.5");
  // A third has no short decimal to spell out here, so the test reads the text back and compares
  // the floats exactly.
  EXPECT_EQ(std::stof(ShortestNumber(1.0f / 3.0f)), 1.0f / 3.0f);
}

TEST(TextFormat, HeadlessOutputEscapesControls) {
  EXPECT_EQ(EscapeControls("plain text"), "plain text");
  EXPECT_EQ(EscapeControls("two\nlines\ttab\r"), "two\\nlines\\ttab\\r");
  EXPECT_EQ(EscapeControls("\x1b[31mred"), "\\x1b[31mred");
  // The escape sign is doubled so that a typed backslash and n cannot be confused with a real
  // newline, which also comes out as \n.
  EXPECT_EQ(EscapeControls("back\\slash"), "back\\\\slash");
  EXPECT_EQ(EscapeControls("caf\xc3\xa9"), "caf\xc3\xa9");  // well-formed UTF-8 stays
  // The literal is split because 2 is a hex digit and would otherwise be taken into the \x9b
  // escape.
  EXPECT_EQ(EscapeControls("\xc2\x9b"
                           "2J"),
            "\\xc2\\x9b2J");  // a C1 control sequence does not
  EXPECT_EQ(EscapeControls("\xff"), "\\xff");
  // The length is given because a plain C string would end at the zero byte, after three of the
  // eight characters.
  EXPECT_EQ(EscapeControls(std::string("nul\0byte", 8)), "nul\\x00byte");
}

TEST(TextFormat, BidiMarksAndUnicodeLineBreaksAreEscapedLikeOtherControls) {
  const std::pair<const char*, const char*> marks[] = {
      {"\xe2\x80\x8e", "\\xe2\\x80\\x8e"},  // left-to-right mark
      {"\xe2\x80\x8f", "\\xe2\\x80\\x8f"},  // right-to-left mark
      {"\xd8\x9c", "\\xd8\\x9c"},           // Arabic letter mark
      {"\xe2\x80\xa8", "\\xe2\\x80\\xa8"},  // line separator
      {"\xe2\x80\xa9", "\\xe2\\x80\\xa9"},  // paragraph separator
  };
  for (const auto& [mark, escaped] : marks) {
    SCOPED_TRACE(escaped);
    EXPECT_EQ(EscapeControls(std::string("a") + mark + "b"), std::string("a") + escaped + "b");
    EXPECT_EQ(SanitizeForTerminal(std::string("a") + mark + "b"),
              "a" + std::string(std::string_view(mark).size(), '?') + "b");
  }
  EXPECT_EQ(EscapeControls("\xe2\x80\x8d"), "\xe2\x80\x8d");  // a joiner is no mark: it stays
}

TEST(TextFormat, TerminalTextHasNoControls) {
  EXPECT_EQ(SanitizeForTerminal("\x1b]0;title\x07name"), "?]0;title?name");
  // A newline becomes a space, so words on two lines stay apart; the other controls here become
  // question marks.
  EXPECT_EQ(SanitizeForTerminal("a\nb"), "a b");
  EXPECT_EQ(SanitizeForTerminal("\xe2\x80\xae"
                                "evil"),
            "???evil");  // a right-to-left override
  EXPECT_EQ(SanitizeForTerminal("\xe2\x82\xac 5"), "\xe2\x82\xac 5");
  EXPECT_EQ(SanitizeForTerminal("\xe2\x82"), "??");  // cut short
}

// A data home counts only when it is an absolute path; null and "relative" both fall back to
// .local/share under the home folder.
TEST(Options, DefaultProfileFollowsTheDataHome) {
  EXPECT_EQ(DefaultProfilePath("/data", "/home/ann"), "/data/longshot/profile.db");
  EXPECT_EQ(DefaultProfilePath(nullptr, "/home/ann"), "/home/ann/.local/share/longshot/profile.db");
  EXPECT_EQ(DefaultProfilePath("", "/home/ann"), "/home/ann/.local/share/longshot/profile.db");
  EXPECT_EQ(DefaultProfilePath("relative", "/home/ann"), "/home/ann/.local/share/longshot/profile.db");
}

TEST(Options, ContentIsLookedForBesideAnInstalledProgram) {
  namespace fs = std::filesystem;
  // A program installed anywhere reads PREFIX/share/longshot, and never a checkout's content.
  for (const char* program : {"/usr/bin/longshot", "/opt/games/bin/longshot", "/home/ann/.local/bin/longshot"}) {
    const auto looked = ContentCandidates(program);
    // An assertion that stops the test, since front() on an empty list is undefined.
    ASSERT_EQ(looked.size(), 1u) << program;
    EXPECT_EQ(looked.front(), (fs::path(program).parent_path().parent_path() / "share" / "longshot").string());
  }
  const fs::path prefix = fs::path(testing::TempDir()) / "content-lookup";
  // A folder left by an earlier run would make the first lookup succeed too early.
  fs::remove_all(prefix);
  EXPECT_EQ(DefaultContentDir(prefix / "bin" / "longshot"), "");
  fs::create_directories(prefix / "share" / "longshot");
  // The same program path now gives another answer, because the lookup checks that the folder
  // exists.
  EXPECT_EQ(DefaultContentDir(prefix / "bin" / "longshot"), (prefix / "share" / "longshot").string());
  fs::remove_all(prefix);
}

TEST(Options, ReadsTheCommandLine) {
  const char* argv[] = {"longshot", "--headless", "play.txt", "--seed", "7", "--profile", "/tmp/p.db"};
  const OptionsResult parsed = ParseOptions(7, argv);
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_EQ(parsed.options->script, "play.txt");
  EXPECT_EQ(parsed.options->seed, 7u);
  EXPECT_EQ(parsed.options->profile, "/tmp/p.db");

  // The script after --headless may be left out: parsing still succeeds, with no script named.
  const char* bare[] = {"longshot", "--headless"};
  const OptionsResult fromInput = ParseOptions(2, bare);
  ASSERT_TRUE(fromInput.options);
  EXPECT_TRUE(fromInput.options->headless);
  EXPECT_TRUE(fromInput.options->script.empty());

  const char* bad[] = {"longshot", "--seed", "many"};
  // Both streams are captured and dropped, which keeps the refusal's message out of the test log;
  // only the missing options and exit code 2 are checked.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const OptionsResult refused = ParseOptions(3, bad);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(refused.options);
  EXPECT_EQ(refused.exitCode, 2);
}

}  // namespace
}  // namespace app
