// The replay file as outside input: what is written reads back the same, and anything else is
// refused with the line and what is wrong.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A replay filled with awkward values on purpose, shared by the tests below; they change a copy or
// its text, so each call builds a new one.
Replay Sample() {
  Replay replay;
  replay.gameVersion = "1.0.0";
  replay.contentHash = "0123456789abcdef";
  replay.seed = 7;
  replay.random = "1 2 3";
  // Larger than 2^53, so it would lose its last digits if it passed through a double on the way to
  // the file or back.
  replay.clockTicks = 639338003621702673ull;
  replay.scene = "StoryOne_Levels";
  replay.settings = {{"difficulty", "1"}};
  // A negative number, two spaces in a row, the escape sign itself, a newline, a character beyond
  // ASCII and an empty text: each could break a format of words on lines.
  replay.profile = {
      {"Cash", std::int32_t{-5}}, {"Name", std::string("Ann  %\n\xe2\x82\xac")}, {"Empty", std::string()}};
  // The steps rise, 0, 3 and 4, and stay within the 10 frames, as the reader demands. The second
  // input is posted and ends in an empty word, which must not vanish when the line is split.
  replay.inputs = {{0, false, "act", {"aim", ExactFloat(0.1f), ExactFloat(-3.25f)}},
                   {3, true, "widget", {"press", "scene:Canvas#0/Pause#0", ExactFloat(0.0f), ""}},
                   {4, false, "ad", {"close"}}};
  replay.frames = 10;
  replay.outcome = "completed";
  replay.hash = "72c3c13de24e2c93";
  return replay;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const Replay replay = Sample();
  const std::string text = WriteReplay(replay);
  const Replay read = ParseReplay(text);
  // Comparing the text written again covers whatever the writer stores, without comparing field by
  // field.
  EXPECT_EQ(WriteReplay(read), text);
  // The same text twice does not prove the values right, since escapes left undecoded could also
  // match; so the hardest fields are checked as read.
  EXPECT_EQ(std::get<std::string>(read.profile[1].value), "Ann  %\n\xe2\x82\xac");
  EXPECT_EQ(std::get<std::string>(read.profile[2].value), "");
  // Exact equality is meant: an aim rounded even slightly would no longer be the one recorded.
  EXPECT_EQ(ParseExactFloat(read.inputs[0].words[1]), 0.1f);
  EXPECT_EQ(read.inputs[1].words[3], "");
  EXPECT_TRUE(read.inputs[1].posted);
  EXPECT_FALSE(read.inputs[2].posted);
  // Every line is one line of printable ASCII, whatever the profile held.
  for (const char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
}

TEST(ReplayFile, RefusesWhatIsNotAWholeReplay) {
  const std::string good = WriteReplay(Sample());
  // Copies the good replay without the lines that start with the given word, so that a single
  // record is missing and the rest stays valid.
  const auto without = [&](std::string_view head) {
    std::string text;
    std::istringstream in(good);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(head, 0) != 0) text += line + "\n";
    return text;
  };
  // Each text is paired with a piece of the message it must cause. Some break a single line and
  // lack most headers too, such as the one with input 5 before input 4; the bad line must be
  // reported before the missing records are.
  struct Case {
    std::string text, says;
  } cases[] = {
      {"", "empty"},
      {"hello\n", "not a replay"},
      {"\xef\xbb\xbf\xff garbage", "not a replay"},
      {without("end "), "cut short"},
      {without("scene "), "names no scene"},
      {good + "input 1 act fire 0 0\n", "after the end"},
      {"longshot-replay 2\ninput 5 ad close\ninput 4 ad close\n", "out of order"},
      {"longshot-replay 2\npref Cash int 99999999999\n", "out of range"},
      {"longshot-replay 2\ngame 1.0%G\n", "broken %-escape"},
      {"longshot-replay 2\nseed -1\n", "not a number"},
      {"longshot-replay 2\nwhatever 1\n", "unknown record"},
      {"longshot-replay 2\n\n", "empty line"},
      {without("end ") + "input 20 ad close\nend 10 completed 72c3c13de24e2c93\n", "after the mission's last step"},
      // A header cut out or blanked would read as other content or a fresh start.
      {without("content "), "names no content"},
      {without("game "), "names no game version"},
      {without("random "), "no randomness"},
      {"longshot-replay 2\ncontent %\n", "16 hex digits"},
      {without("end ") + "end 10 completed 0\n", "16 hex digits"},
  };
  for (const auto& c : cases) {
    // Caught by hand because the message matters, not just the type. A text that is accepted adds
    // a failure and the loop goes on to the next case.
    try {
      ParseReplay(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // Another format version is read no further than its first line, for the message.
  EXPECT_EQ(ParseReplay("longshot-replay 9\nanything at all\n").formatVersion, 9);
}

// The kind of file has to be checked before reading, as these could hold the program up for good.
TEST(ReplayFile, AFileThatIsNotARegularFileIsRefusedAtOnce) {
  const fs::path folder = fs::path(testing::TempDir()) / "replay-files";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path fifo = folder / "pipe.replay";
  // Opening a pipe for reading normally waits until someone opens it for writing, and here nobody
  // does.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(ReadReplayFile(fifo), ReplayError);
  // The device yields zeros without end, and the link shows that the check looks at the target,
  // not at the link.
  fs::create_symlink("/dev/zero", folder / "zero.replay");
  EXPECT_THROW(ReadReplayFile(folder / "zero.replay"), ReplayError);
  EXPECT_THROW(ReadReplayFile(folder / "missing.replay"), ReplayError);
  fs::remove_all(folder);
}

TEST(ReplayFolder, KeepsTheNewestAndEveryKeptOne) {
  const fs::path root = fs::path(testing::TempDir()) / "replay-folder";
  fs::remove_all(root);
  // Only the path is worked out here. The root has just been removed, so the first write must
  // create the folders it needs.
  const ReplayFolder folder = ReplayFolder::BesideProfile(root / "profile.db");
  EXPECT_EQ(folder.path(), root / "replays");
  const fs::path first = folder.Write(Sample(), "first mission");
  // The slashes and the two dots would climb a folder if the name were joined to the path as it
  // stands.
  const fs::path kept = folder.Keep(ReadReplayFile(first), "my best/../shot");
  EXPECT_EQ(kept.parent_path(), folder.keptPath());  // a name never leads out of the folder
  // A second keep of the same name is a file of its own, never written over the first.
  const fs::path again = folder.Keep(Sample(), "my best/../shot");
  EXPECT_NE(again, kept);
  EXPECT_TRUE(fs::exists(kept));
  // With the first mission this makes four more than the limit, so the oldest four must go, the
  // first among them.
  for (int i = 0; i < ReplayFolder::kLastKept + 3; ++i) folder.Write(Sample(), "mission");
  std::size_t replays = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    // The iterator does not enter folders, and a folder is not counted as a replay.
    if (entry.is_regular_file()) ++replays;
    EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file stayed";
  }
  EXPECT_EQ(replays, static_cast<std::size_t>(ReplayFolder::kLastKept));
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::exists(kept));
  // The first file is gone by now, so the kept one must be a full copy that does not depend on it.
  EXPECT_EQ(WriteReplay(ReadReplayFile(kept)), WriteReplay(Sample()));
  fs::remove_all(root);
}

TEST(ReplayFolder, TheListShowsTheMostRecentlyPlayedFirstKeptOrNot) {
  const fs::path root = fs::path(testing::TempDir()) / "replay-list";
  fs::remove_all(root);
  const ReplayFolder folder = ReplayFolder::BesideProfile(root / "profile.db");
  // The sample with only its clock changed, so the order of the list can come from nothing else
  // inside the replay.
  const auto playedAt = [](std::uint64_t ticks) {
    Replay replay = Sample();
    replay.clockTicks = ticks;
    return replay;
  };
  // Written in another order than played, with kept names that sort against their age.
  folder.Write(playedAt(300), "mission");
  // Written in the order 300, 100, 200, 400 and expected back as 400, 300, 200, 100. Sorting by
  // name, by time of writing or with the kept ones apart would each give another order.
  folder.Keep(playedAt(100), "zz_oldest_best");
  folder.Write(playedAt(200), "mission");
  folder.Keep(playedAt(400), "aa_newest_keep");
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // folder is listed.
  std::ofstream(folder.path() / "broken.replay") << "not a replay";
  const auto list = folder.List();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].title, "aa_newest_keep");
  EXPECT_TRUE(list[0].kept);
  // Both unkept replays were written under the same name, so the clock read from the file tells
  // them apart.
  EXPECT_EQ(ReadReplayFile(list[1].path).clockTicks, 300u);
  EXPECT_EQ(ReadReplayFile(list[2].path).clockTicks, 200u);
  EXPECT_EQ(list[3].title, "zz_oldest_best");
  EXPECT_EQ(list[4].outcome, "unreadable") << "a file that will not play comes last";
  fs::remove_all(root);
}

TEST(ReplayFolder, AWriteThatFailsSaysWhyAndLeavesNothing) {
  const fs::path root = fs::path(testing::TempDir()) / "replay-blocked";
  fs::remove_all(root);
  fs::create_directories(root);
  // A plain file with the folder's name blocks its creation whatever rights the test runs with,
  // which removing write permission would not do for root.
  std::ofstream(root / "replays") << "a file where the folder would be";
  const ReplayFolder folder = ReplayFolder::BesideProfile(root / "profile.db");
  // The failure must arrive as a ReplayError, the type used for unreadable replays as well, not as
  // an error of the filesystem library.
  EXPECT_THROW(folder.Write(Sample(), "mission"), ReplayError);
  // The file in the way is left as it was, neither replaced nor deleted to make room.
  EXPECT_TRUE(fs::is_regular_file(root / "replays"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace app
