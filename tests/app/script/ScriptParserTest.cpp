/*
 * Checks how script text becomes commands: single lines through ParseScriptLine, whole scripts
 * through ParseScript and raw reading from a stream through NextScriptLine. Most tests are tables
 * that pair a line with the command, the arguments or the error text it must give. A parsed line
 * holds a command, an error, or neither when it is blank or a comment, and an error begins with
 * the number of its line. The later tests cover size limits, on the line that is read as well as
 * on the message that quotes it.
 */
#include "script/ScriptLines.h"
#include "script/ScriptParser.h"

#include <sstream>

#include <gtest/gtest.h>

namespace app {
namespace {

// labels names the widgets a command looks for; commands that keep their words in other fields,
// such as a network or a key, leave it empty.
struct GoodLine {
  const char* line;
  CommandKind kind;
  std::vector<std::string> labels;
};

TEST(ScriptParser, ReadsEveryCommand) {
  // The last two rows pin down comments and line ends: a # outside quotes starts a comment even
  // when a lone apostrophe follows, while one inside quotes is text, and a trailing carriage
  // return is dropped.
  const GoodLine cases[] = {
      {"wait 2.5", CommandKind::Wait, {}},
      {"frames 10", CommandKind::Frames, {}},
      {"click Play", CommandKind::Click, {"Play"}},
      {"click \"Relevant ads\" \"Less relevant ads\"", CommandKind::Click, {"Relevant ads", "Less relevant ads"}},
      {"await \"Mission 1\" 3", CommandKind::Await, {"Mission 1"}},
      {"await A B 0.5", CommandKind::Await, {"A", "B"}},
      {"toggle \"Sound\" on", CommandKind::Toggle, {"Sound"}},
      {"slide Sensitivity 0.47", CommandKind::Slide, {"Sensitivity"}},
      {"type \"Name\" \"Ace Sniper\"", CommandKind::Type, {"Name"}},
      {"ad watch", CommandKind::Ad, {}},
      {"ad click", CommandKind::Ad, {}},
      {"banner click facebook", CommandKind::BannerClick, {}},
      {"fill quill rewarded no", CommandKind::Fill, {}},
      {"kill all", CommandKind::KillAll, {}},
      {"kill 2", CommandKind::Kill, {}},
      {"destroy explosives", CommandKind::DestroyExplosives, {}},
      {"die", CommandKind::Die, {}},
      {"goto key", CommandKind::GotoKey, {}},
      {"goto hostage", CommandKind::GotoHostage, {}},
      {"goto mine 1", CommandKind::GotoMine, {}},
      {"screen", CommandKind::Screen, {}},
      {"status", CommandKind::Status, {}},
      {"expect text \"Mission complete\"", CommandKind::ExpectText, {}},
      {"expect button OK", CommandKind::ExpectButton, {"OK"}},
      {"expect pref Cash 700", CommandKind::ExpectPref, {}},
      {"expect log \"Banner loaded\"", CommandKind::ExpectLog, {}},
      {"quit", CommandKind::Quit, {}},
      {"aim at enemy 2 head", CommandKind::AimAt, {}},
      {"aim 90 -5", CommandKind::Aim, {}},
      {"shoot", CommandKind::Shoot, {}},
      {"reload", CommandKind::Reload, {}},
      {"switch", CommandKind::Switch, {}},
      {"crouch on", CommandKind::Crouch, {}},
      {"walk 1 0 2", CommandKind::Walk, {}},
      {"walk to key", CommandKind::WalkTo, {}},
      {"  click Play   # the menu's first button", CommandKind::Click, {"Play"}},
      {"click \"a # not a comment\"\r", CommandKind::Click, {"a # not a comment"}},
  };
  for (const auto& c : cases) {
    const ParsedLine parsed = ParseScriptLine(c.line, 7);
    // Stops here if there is no command, because the checks below read through it; the message
    // shows the line and what the parser said.
    ASSERT_TRUE(parsed.command) << c.line << " -> " << parsed.error;
    EXPECT_EQ(parsed.command->kind, c.kind) << c.line;
    EXPECT_EQ(parsed.command->labels, c.labels) << c.line;
    // The parser does not count lines itself here: it hands back the number it was given.
    EXPECT_EQ(parsed.command->line, 7);
  }
}

TEST(ScriptParser, KeepsTheArguments) {
  auto wait = ParseScriptLine("wait 0.25", 1).command;
  EXPECT_DOUBLE_EQ(wait->seconds, 0.25);
  // The last word is the time and everything before it is a label, so Play and Skip are both
  // labels and 12 is the seconds.
  auto await = ParseScriptLine("await Play Skip 12", 1).command;
  EXPECT_DOUBLE_EQ(await->seconds, 12);
  auto toggle = ParseScriptLine("toggle Music off", 1).command;
  EXPECT_FALSE(toggle->on);
  // A slider value may be negative and may have an exponent, unlike a wait, which refuses anything
  // below zero. The slider itself limits the value later.
  auto slide = ParseScriptLine("slide Zoom -1e-07", 1).command;
  EXPECT_DOUBLE_EQ(slide->value, -1e-07);
  auto type = ParseScriptLine(R"(type Name "say \"hi\" \\ bye")", 1).command;
  EXPECT_EQ(type->text, R"(say "hi" \ bye)");
  auto fill = ParseScriptLine("fill admob interstitial yes", 1).command;
  EXPECT_EQ(fill->network, "admob");
  EXPECT_EQ(fill->format, "interstitial");
  EXPECT_TRUE(fill->on);
  auto ad = ParseScriptLine("ad fail", 1).command;
  EXPECT_EQ(ad->answer, AdAnswer::Fail);
  EXPECT_EQ(ParseScriptLine("ad click", 1).command->answer, AdAnswer::Click);
  EXPECT_EQ(ParseScriptLine("banner click admob", 1).command->network, "admob");
  auto kill = ParseScriptLine("kill 3", 1).command;
  EXPECT_EQ(kill->count, 3);
  // The value is kept as text, because the parser cannot know whether the profile holds a number
  // or a string under that key.
  auto pref = ParseScriptLine("expect pref Name \"Ace Sniper\"", 1).command;
  EXPECT_EQ(pref->key, "Name");
  EXPECT_EQ(pref->text, "Ace Sniper");
  EXPECT_FALSE(pref->absent);
  EXPECT_TRUE(ParseScriptLine("expect pref Name absent", 1).command->absent);
  // Quoted, "absent" is a string to compare, not the missing key.
  EXPECT_FALSE(ParseScriptLine("expect pref Name \"absent\"", 1).command->absent);
}

TEST(ScriptParser, ReadsWhatToAimAt) {
  struct Case {
    const char* line;
    Target target;
    // The key and the hostage take no number and also come out as 0.
    long long number;  // 0: the nearest
    bool head;
  };
  const Case cases[] = {
      {"aim at enemy 3", Target::Enemy, 3, false},
      {"aim at enemy 1 head", Target::Enemy, 1, true},
      {"aim at nearest enemy", Target::Enemy, 0, false},
      {"aim at nearest enemy head", Target::Enemy, 0, true},
      {"aim at barrel 2", Target::Barrel, 2, false},
      {"aim at nearest barrel", Target::Barrel, 0, false},
      {"aim at mine 1", Target::Mine, 1, false},
      {"aim at nearest mine", Target::Mine, 0, false},
      {"aim at key", Target::Key, 0, false},
      {"aim at hostage", Target::Hostage, 0, false},
  };
  for (const auto& c : cases) {
    const ParsedLine parsed = ParseScriptLine(c.line, 1);
    ASSERT_TRUE(parsed.command) << c.line << " -> " << parsed.error;
    EXPECT_EQ(parsed.command->kind, CommandKind::AimAt) << c.line;
    EXPECT_EQ(parsed.command->target, c.target) << c.line;
    // Nearest has no field of its own: the parser writes it as 0, which is free because a number
    // written in a script starts from 1.
    EXPECT_EQ(parsed.command->count, c.number) << c.line;
    EXPECT_EQ(parsed.command->head, c.head) << c.line;
  }
}

TEST(ScriptParser, KeepsTheAimAndWalkArguments) {
  auto aim = ParseScriptLine("aim -12.5 80", 1).command;
  EXPECT_DOUBLE_EQ(aim->yaw, -12.5);
  EXPECT_DOUBLE_EQ(aim->pitch, 80);  // the rig clamps it, not the parser
  // The order is forward, right, seconds, and either part of the stick may be negative, for
  // backward or left.
  auto walk = ParseScriptLine("walk -0.5 1 1.25", 1).command;
  EXPECT_DOUBLE_EQ(walk->forward, -0.5);
  EXPECT_DOUBLE_EQ(walk->right, 1);
  EXPECT_DOUBLE_EQ(walk->seconds, 1.25);
  EXPECT_EQ(ParseScriptLine("walk to hostage", 1).command->target, Target::Hostage);
  EXPECT_FALSE(ParseScriptLine("crouch off", 1).command->on);
  EXPECT_TRUE(ParseScriptLine("crouch on", 1).command->on);
}

TEST(ScriptParser, BlankAndCommentLinesAreNothing) {
  // A line with nothing on it must give no command and no error, so that a caller can pass over it
  // without taking it for a mistake. A lone carriage return, as in a blank line of a file with
  // Windows line ends, counts as blank.
  for (const char* line : {"", "   ", "\t", "# a comment", "   # indented", "\r"}) {
    const ParsedLine parsed = ParseScriptLine(line, 1);
    EXPECT_FALSE(parsed.command) << line;
    EXPECT_TRUE(parsed.error.empty()) << line;
  }
}

TEST(ScriptParser, RejectsLinesThatAreNotCommands) {
  // Each row gives a bad line and a piece of the message it must produce. Only a piece is
  // compared, so the wording around it may change, but the piece has to show that the line was
  // refused for the right reason: "wait 1e300" is a number and fails as too large, while "wait
  // inf" fails as no number at all.
  const std::pair<const char*, const char*> cases[] = {
      {"jump", "unknown command \"jump\""},
      {"Click Play", "unknown command \"Click\""},
      {"\"click\" Play", "a command cannot be quoted"},
      {"click", "usage: click"},
      {"click \"Play", "unterminated quote"},
      {"click \"Play\"x", "closing quote"},
      {"click Pl\"ay", "a quote may only start"},
      {"wait", "usage: wait SECONDS"},
      {"wait 1 2", "usage: wait SECONDS"},
      {"wait soon", "must be a number"},
      {"wait -1", "must not be negative"},
      {"wait inf", "must be a number"},
      {"wait nan", "must be a number"},
      {"wait 0x10", "must be a number"},
      {"wait 1e300", "at most"},
      {"frames 1.5", "whole number"},
      {"frames -3", "from 0"},
      {"frames 99999999999999999999", "whole number"},
      {"await Play", "usage: await"},
      {"await Play later", "must be a number"},
      {"toggle Sound maybe", "on|off"},
      {"toggle Sound", "usage: toggle"},
      {"slide Zoom", "usage: slide"},
      {"type Name", "usage: type"},
      {"ad", "usage: ad"},
      {"ad dismiss", "usage: ad"},
      {"banner click", "usage: banner click"},
      {"banner tap admob", "usage: banner click"},
      {"banner click quill", "banners come from admob and facebook"},
      {"fill admob video yes", "admob formats"},
      {"fill quill banner yes", "quill formats"},
      {"fill unity video yes", "networks are"},
      {"fill admob banner maybe", "yes|no"},
      {"kill", "usage: kill"},
      {"kill 0", "from 1"},
      {"kill some", "whole number"},
      {"destroy barrels", "usage: destroy explosives"},
      {"die now", "usage: die"},
      {"goto", "usage: goto"},
      {"goto door", "usage: goto"},
      {"goto mine", "usage: goto mine N"},
      {"goto mine x", "whole number"},
      {"screen please", "usage: screen"},
      {"expect", "usage: expect"},
      {"expect colour red", "usage: expect"},
      {"expect pref Cash", "usage: expect pref"},
      {"quit now", "usage: quit"},
      {"aim", "usage: aim"},
      {"aim at", "usage: aim"},
      {"aim at door", "aim at enemy, barrel, mine, key or hostage"},
      {"aim at enemy", "usage: aim at enemy N [head]"},
      {"aim at enemy 0", "from 1"},
      {"aim at enemy two", "whole number"},
      {"aim at enemy 1 face", "(found \"face\")"},
      {"aim at enemy 1 head head", "(found \"head\")"},
      {"aim at nearest", "usage: aim"},
      {"aim at nearest door", "aim at enemy, barrel"},
      {"aim at nearest enemy 2", "usage: aim at nearest enemy [head] (found \"2\")"},
      {"aim at barrel 1 head", "only an enemy has a head"},
      {"aim at nearest mine head", "only an enemy has a head"},
      {"aim at key 1", "usage: aim at key"},
      {"aim at hostage head", "usage: aim at hostage"},
      {"aim 10", "usage: aim"},
      {"aim left 0", "the yaw must be a number"},
      {"aim 0 up", "the pitch must be a number"},
      {"aim nan 0", "must be a number"},
      {"shoot twice", "usage: shoot"},
      {"reload now", "usage: reload"},
      {"switch 2", "usage: switch"},
      {"crouch", "usage: crouch on|off"},
      {"crouch low", "on|off"},
      {"walk", "usage: walk"},
      {"walk 1 0", "usage: walk"},
      {"walk 2 0 1", "the forward part must be from -1 to 1"},
      {"walk 0 -1.5 1", "the right part must be from -1 to 1"},
      {"walk 1 0 -1", "must not be negative"},
      {"walk 1 0 1e7", "at most"},
      {"walk to", "usage: walk"},
      {"walk to mine", "usage: walk to key|hostage"},
      {"walk to key now", "usage: walk to key|hostage"},
  };
  for (const auto& [line, message] : cases) {
    const ParsedLine parsed = ParseScriptLine(line, 12);
    EXPECT_FALSE(parsed.command) << line;
    // The number passed in must lead the message, so that a user can find the line in a long
    // script.
    EXPECT_EQ(parsed.error.rfind("line 12: ", 0), 0u) << line << " -> " << parsed.error;
    EXPECT_NE(parsed.error.find(message), std::string::npos) << line << " -> " << parsed.error;
  }
}

TEST(ScriptParser, ControlCharactersInAnErrorAreEscaped) {
  // The escape byte starts a sequence that a terminal would obey, here one that clears the screen.
  // The error must show it as the four characters \x1b.
  const ParsedLine parsed = ParseScriptLine("bad\x1b[2J", 1);
  EXPECT_EQ(parsed.error.find('\x1b'), std::string::npos);
  EXPECT_NE(parsed.error.find("\\x1b"), std::string::npos);
}

TEST(ScriptParser, AByteOrderMarkIsSkippedALongLineRefusedByNumberAndAnErrorQuotesAnExcerpt) {
  // An editor's mark before the first command, and only there.
  const ParsedScript marked = ParseScript("\xEF\xBB\xBFwait 1\nquit\n");
  EXPECT_TRUE(marked.error.empty()) << marked.error;
  EXPECT_EQ(marked.commands.size(), 2u);
  // The mark is dropped by ParseScript at the start of the text, not by the parser of single
  // lines, so here it becomes part of the word and the command is unknown.
  EXPECT_FALSE(ParseScriptLine("\xEF\xBB\xBFquit", 2).command);

  // Seven characters before the spaces and one after them, with the limit less nine between, make
  // a line one byte short of the limit. The comment sign at its end keeps the padding from being
  // trailing space.
  const std::string longest = "wait 1 " + std::string(kLongestScriptLine - 9, ' ') + "#";
  ASSERT_EQ(longest.size(), kLongestScriptLine - 1);
  // One more space brings the line exactly to the limit, which is allowed; the second one below
  // takes it a byte over, and it is refused.
  EXPECT_TRUE(ParseScriptLine(longest + " ", 3).command);
  EXPECT_EQ(ParseScriptLine(longest + "  ", 3).error,
            "line 3: is longer than 65536 bytes, the most a script line may hold");

  // This line is within the limit, so it is refused as an unknown command. The message must give
  // its length and a short excerpt instead of all 60,000 bytes.
  const ParsedLine runaway = ParseScriptLine(std::string(60'000, 'x'), 4);
  EXPECT_LT(runaway.error.size(), 200u) << runaway.error.substr(0, 300);
  EXPECT_NE(runaway.error.find("(60000 bytes)"), std::string::npos) << runaway.error.substr(0, 300);
  // An excerpt is never cut inside a character.
  const ParsedLine accented = ParseScriptLine("bogus" + std::string(35, 'x') + "\xC3\xA9\xC3\xA9", 5);
  // The first accented character starts after 5 + 35 = 40 bytes and takes two. The excerpt has to
  // end on the last x, before the dots, and not carry half of that character.
  EXPECT_NE(accented.error.find("xxxxx...\""), std::string::npos) << accented.error;
}

TEST(ScriptLines, ALineLongerThanTheLimitIsReadOnlyToTheLimitAndTheNextLineFollows) {
  std::istringstream in("wait 1\n" + std::string(3 * kLongestScriptLine, 'x') + "\nquit");
  std::string line;
  ASSERT_TRUE(NextScriptLine(in, line));
  EXPECT_EQ(line, "wait 1");
  ASSERT_TRUE(NextScriptLine(in, line));
  // One byte over the limit is kept on purpose: it lets the parser see that the line was too long,
  // where a line cut to exactly the limit would look valid.
  EXPECT_EQ(line.size(), kLongestScriptLine + 1);
  ASSERT_TRUE(NextScriptLine(in, line));
  // The rest of the long line was thrown away up to its line break, so the next read starts on a
  // fresh line. This last line has no line break and is still returned.
  EXPECT_EQ(line, "quit");
  EXPECT_FALSE(NextScriptLine(in, line));

  // A line that never ends (a script that is /dev/zero) comes back as soon as it passes the
  // limit, not after the whole of it has been read.
  struct Endless : std::streambuf {
    // Counts the bytes handed out, which shows how far the reader went before it stopped.
    std::size_t given = 0;
    char x = 'x';
    // Hands out one byte per call by offering a buffer of a single character, so given cannot run
    // ahead of what was really read.
    int_type underflow() override {
      // A reader that ignored the limit would never return, so the stream ends after 64 times the
      // limit and the test fails instead of hanging.
      if (given >= 64 * kLongestScriptLine) return traits_type::eof();
      ++given;
      setg(&x, &x, &x + 1);
      return 'x';
    }
  } endless;
  std::istream zeros(&endless);
  ASSERT_TRUE(NextScriptLine(zeros, line));
  EXPECT_EQ(line.size(), kLongestScriptLine + 1);
  // The kept bytes are the limit plus one, and this leaves room for a single byte read ahead.
  EXPECT_LE(endless.given, kLongestScriptLine + 2);
}

TEST(ScriptParser, AWholeScriptStopsAtItsFirstBadLine) {
  const ParsedScript script = ParseScript("# start\nwait 1\n\nclick Play\nbogus\nquit\n");
  // The commands before the bad line are kept and quit after it is not read. The size is asserted
  // first because the next line indexes the second command.
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[1].line, 4);
  EXPECT_EQ(script.error, "line 5: unknown command \"bogus\"");
  // Windows line ends and a last line without a line break must both read as usual.
  const ParsedScript clean = ParseScript("wait 1\r\nquit");
  EXPECT_TRUE(clean.error.empty());
  EXPECT_EQ(clean.commands.size(), 2u);
}

}  // namespace
}  // namespace app
