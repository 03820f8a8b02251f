// A mission recorded in one session and played back in others: the same outcome and hash, the
// same world at every step, and a simulation that reads the wall clock is caught.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "script/HeadlessRunner.h"
#include "Session.h"
#include "Version.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryStore.h"
#include "platform/fps/Player.h"
#include "profile/PlayerOptions.h"
#include "replay/ReplayFolder.h"
#include "playback/ReplayPlayer.h"
#include "support/ReturningPlayer.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The first mission with a pause (an interstitial answered), two aimed shots, a look and a walk.
constexpr std::string_view kMission = R"(await Play 5
click Play
click Story
click "Mission 1"
click Start
await Play 10
click Play
wait 0.5
click Pause
wait 1
ad close
click Resume
aim at nearest enemy head
shoot
wait 1
aim at nearest enemy head
shoot
wait 6
expect text "Cash earned : 100"
)";

// Every session in these tests takes its options from here, so recording and playback read the
// same content. The profile path also decides where replays land, since
// ReplayFolder::BesideProfile derives its folder from it.
HostOptions OptionsIn(const fs::path& folder) {
  HostOptions options;
  options.contentDir = LONGSHOT_CONTENT_DIR;
  options.profile = (folder / "profile.db").string();
  return options;
}

// One mission is recorded for the whole suite, and the result is held in static members because
// gtest builds a new fixture object for each test. Tests may read recorded_ but must not change
// it, or a later test would compare against altered data.
class ReplayPlayback : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run side by side out of each other's folder, and
    // the remove_all below clears what an earlier process with the same id left behind.
    folder_ = fs::path(testing::TempDir()) / ("replay-playback-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    {
      // The store lives in memory, so the profile path serves to place the replays and no
      // profile.db is expected on disk. The inner block matters: the session has to be destroyed
      // before the folder is listed.
      Session session(OptionsIn(folder_), std::make_unique<engine::MemoryStore>());
      session.Start();
      // Set before the script starts the mission, so that the recorded settings hold killcamera as
      // off.
      session.engine().store().SetInt(options::kKillCamera.key, 0);  // the header says what the player chose
      std::ostringstream out, errors;
      HeadlessRunner runner(session.engine(), &session.ads(), &session.mission(), out, errors);
      // The consent and tutorial steps come first, because a fresh store would otherwise not be at
      // the menu where kMission begins.
      std::istringstream script(std::string(testing_support::kConsentAndTutorial) + std::string(kMission));
      ASSERT_EQ(runner.Run(script), 0) << errors.str();
    }  // the mission is left as the game closes: its replay is written then
    std::vector<fs::path> written;
    // Directories are skipped, so only replay files directly in the folder count towards the
    // single one expected.
    for (const auto& entry : fs::directory_iterator(ReplayFolder::BesideProfile(folder_ / "profile.db").path()))
      if (entry.is_regular_file()) written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u);
    recorded_ = ReadReplayFile(written.front());
  }

  // Plays the recording back in a fresh session; `each` runs after every step.
  static MissionTrace::Ending Play(const std::function<void(engine::Engine&)>& each = {}) {
    HostOptions options = OptionsIn(folder_);
    // Without this a playback would leave a replay of its own beside the recording, and the file
    // count in the last playback test would grow.
    options.recordReplays = false;
    Session session(options, std::make_unique<engine::MemoryStore>());
    ReplayPlayer player(session, recorded_);
    player.Begin();
    // The callback runs once after each Step, so a caller that collects one value per call ends
    // with as many values as there were steps. The ending is read only once the player has
    // finished.
    while (!player.finished()) {
      player.Step();
      if (each) each(session.engine());
    }
    return *player.ending();
  }

  static fs::path folder_;
  static Replay recorded_;
};

fs::path ReplayPlayback::folder_;
Replay ReplayPlayback::recorded_;

TEST_F(ReplayPlayback, TheRecordingHoldsTheMissionAndItsInputs) {
  EXPECT_EQ(recorded_.scene, "StoryOne_Levels");
  EXPECT_EQ(recorded_.gameVersion, GameVersion());
  EXPECT_EQ(recorded_.outcome, "completed");
  EXPECT_FALSE(recorded_.profile.empty());
  const std::vector<std::pair<std::string, std::string>> settings{{"difficulty", "1"}, {"killcamera", "off"}};
  EXPECT_EQ(recorded_.settings, settings);
  std::map<std::string, int> kinds;
  // Inputs are counted under their kind and first word, such as "act fire". A key that was never
  // recorded reads as 0 from the map, so its expectation fails with a plain count.
  for (const auto& input : recorded_.inputs) ++kinds[input.kind + " " + input.words.front()];
  EXPECT_EQ(kinds["act fire"], 2);
  EXPECT_GE(kinds["act aim"], 2);
  EXPECT_GE(kinds["widget press"], 3);  // Play, Pause, Resume
  EXPECT_EQ(kinds["ad close"], 1);
}

TEST_F(ReplayPlayback, AFirstWinIsKeptAsABestBeyondThePruning) {
  std::vector<fs::path> bests;
  for (const auto& entry : fs::directory_iterator(ReplayFolder::BesideProfile(folder_ / "profile.db").keptPath()))
    bests.push_back(entry.path());
  ASSERT_EQ(bests.size(), 1u);
  // Finding the prefix at position 0 with rfind is a starts-with test; the rest of the name is
  // left open.
  EXPECT_EQ(bests.front().filename().string().rfind("best-S1_M1-", 0), 0u) << bests.front();
  // Both replays are compared in their written form, which covers whatever WriteReplay puts in a
  // file without listing the fields here.
  EXPECT_EQ(WriteReplay(ReadReplayFile(bests.front())), WriteReplay(recorded_));
}

TEST_F(ReplayPlayback, PlaysBackToTheRecordedOutcomeAndHash) {
  const MissionTrace::Ending played = Play();
  EXPECT_EQ(played.outcome, recorded_.outcome);
  EXPECT_EQ(played.hash, recorded_.hash);
}

TEST_F(ReplayPlayback, TwoPlaybacksStepTheSameWorldAndAWallClockReadIsCaught) {
  // Plays the mission once and returns one world hash per step, taken after the planted shift if
  // there is one.
  const auto hashes = [](bool readTheWallClock) {
    std::vector<std::string> each;
    Play([&](engine::Engine& engine) {
      // A fault planted in the simulation: a guard's position taken from the wall clock.
      if (readTheWallClock)
        if (auto* player = engine.FindFirstActive<fps::Player>()) {
          const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
          // The shift is between 0 and 0.0006 along x, so the hash has to notice a very small
          // change. Some steps may shift by 0, which is why the test asks for at least one
          // differing hash and not for all of them.
          player->transform().SetPosition(player->transform().position() +
                                          glm::vec3(static_cast<float>(now % 7) * 1e-4f, 0, 0));
        }
      each.push_back(WorldStateHash(engine));
    });
    return each;
  };
  const auto first = hashes(false), second = hashes(false);
  ASSERT_EQ(first.size(), static_cast<std::size_t>(recorded_.frames));
  // Stops at the first differing step, which is where to start looking: once two worlds part,
  // later differences tell little.
  for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
    if (first[i] != second[i]) {
      ADD_FAILURE() << "the two playbacks part at step " << i;
      break;
    }
  const auto faulty = hashes(true);
  // Equal lengths must hold before the loop below indexes both vectors with one counter.
  ASSERT_EQ(faulty.size(), first.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < first.size(); ++i) differing += first[i] != faulty[i];
  EXPECT_GT(differing, 0u) << "a simulation reading the wall clock went unnoticed";
}

TEST_F(ReplayPlayback, PlaybackNeverWritesTheProfileOrKeepsAReplay) {
  const auto before = fs::directory_iterator(ReplayFolder::BesideProfile(folder_ / "profile.db").path());
  // The count takes in every entry of the folder, directories included, and is compared with the
  // same count after a playback.
  const std::size_t count = static_cast<std::size_t>(std::distance(before, fs::directory_iterator()));
  Play();
  const auto after = fs::directory_iterator(ReplayFolder::BesideProfile(folder_ / "profile.db").path());
  EXPECT_EQ(static_cast<std::size_t>(std::distance(after, fs::directory_iterator())), count);
  EXPECT_FALSE(fs::exists(folder_ / "profile.db"));
}

TEST(ReplayMismatch, NamesWhatDiffers) {
  Replay replay;
  replay.gameVersion = "1.0.0";
  replay.contentHash = "00aa";
  // An empty string means that the replay fits this game. Each case after it changes one thing and
  // leaves the rest matching, so the text found can only come from that difference.
  EXPECT_EQ(ReplayMismatch(replay, "1.0.0", "00aa"), "");
  replay.formatVersion = 1;  // an older format: its records meant other things
  EXPECT_NE(ReplayMismatch(replay, "1.0.0", "00aa").find("format 1"), std::string::npos);
  replay.formatVersion = Replay::kFormatVersion;
  EXPECT_NE(ReplayMismatch(replay, "1.1.0", "00aa").find("recorded by longshot 1.0.0"), std::string::npos);
  EXPECT_NE(ReplayMismatch(replay, "1.0.0", "00bb").find("other content"), std::string::npos);
}

}  // namespace
}  // namespace app
