// The real program against damaged and hostile input: profiles that are cut short, full of
// noise or held by another game; content files that are missing, malformed or inconsistent;
// stored values far outside what the game writes; player names made to upset a terminal.

#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HostProcess.h"
#include "platform/engine/SqliteStore.h"
#include "support/ReturningPlayer.h"

namespace robustness {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string, not an error, so a comparison
// with non-empty expected bytes still fails as it should. Binary mode keeps every byte as it is on
// the disk.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Creates the file or replaces all of it, so nothing of a longer, older content stays behind. The
// temporary stream closes at the end of the statement, which puts the bytes in the file before the
// game is started on it. The parent folder has to exist.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The consent answered and the menu tutorial done, as every later script expects.
const std::string kSetUpScript = std::string(testing_support::kConsentAndTutorial) + "expect pref SwipeTut 3\n";

// Through both loadout panels, then mission 1 won: what every stored value feeds into.
const char* const kPlayScript = R"(await Characters 10
screen
click Characters
await Back 15
screen
click Back
await Weapons 5
click Weapons
await Back 15
screen
click Back
await Play 5
click Play
click Story
click "Mission 1"
click Start
await Play 10
click Play
status
kill all
wait 6
expect text "Mission complete"
status
)";

// Each test works in one folder that holds its profile, its script and, where needed, a copy of
// the content. The process id in the folder's name keeps test processes that run at the same time
// apart.
class DamagedInputTest : public ::testing::Test {
 protected:
  // The folder is emptied first, because an earlier process with the same id may have left one
  // behind.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("longshot-damaged-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    profile_ = dir_ / "profile.db";
  }
  // The overload with an error code does not throw for a file that cannot be removed, so a failed
  // clean-up does not turn into a failed test.
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Every call in a test uses the same profile, so a run goes on from what the last one stored
  // unless the test replaces the profile between them. The script file is overwritten each time.
  // Extra arguments follow the fixed ones.
  HostRun Run(const std::string& script, std::vector<std::string> extra = {}) {
    const fs::path file = WriteScript(dir_ / "script.txt", script);
    std::vector<std::string> arguments{"--headless", file.string(), "--profile", profile_.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunHost(arguments);
  }

  // A profile that has been through the first run, the consent and the tutorial.
  void MakeProfile() {
    const HostRun run = Run(kSetUpScript);
    ASSERT_EQ(run.exitCode, 0) << run.Output();
  }

  // A copy of the shipped content to damage.
  fs::path CopyContent() {
    // Returns the folder above data/, which is what --content is given. A second call in the same
    // test needs the old copy removed first: fs::copy without an overwrite option fails on a file
    // that already exists.
    fs::path copy = dir_ / "content";
    fs::create_directories(copy);
    fs::copy(fs::path(LONGSHOT_CONTENT_DIR) / "data", copy / "data", fs::copy_options::recursive);
    return copy;
  }

  fs::path dir_, profile_;
};

// ---------------------------------------------------------------- damaged profile files

TEST_F(DamagedInputTest, AProfileCutShortFullOfNoiseOrInUseStopsTheGameWithCode3AndStaysAsItWas) {
  MakeProfile();
  const std::string good = Bytes(profile_);
  // The damage below needs a real profile of some size: without this check an empty or tiny file
  // would make the cut and noise cases meaningless.
  ASSERT_GT(good.size(), 4096u);
  // The seed is fixed, so each run of the test makes the same noise and a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(good.size(), '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string noisyPages = good;  // the header kept, every page after it overwritten
  // SQLite's file header takes the first 100 bytes. With those kept, the file still looks like a
  // database from its start, and the damage shows only when its content is read.
  for (std::size_t i = 100; i < noisyPages.size(); ++i) noisyPages[i] = static_cast<char>(random());

  // One kind of damage: the words for the failure trace and the whole content the profile file
  // gets.
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut to half its size", good.substr(0, good.size() / 2)},
      {"cut inside its header", good.substr(0, 60)},
      {"noise from the first byte", noise},
      {"noise after the header", noisyPages},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RemoveProfile(profile_);
    WriteBytes(profile_, c.bytes);
    const HostRun run = Run("status\n");
    EXPECT_EQ(run.exitCode, 3) << run.Output();
    EXPECT_NE(run.Output().find("cannot open the profile"), std::string::npos) << run.Output();
    EXPECT_NE(run.Output().find(profile_.string()), std::string::npos) << run.Output();
    // Either reason is enough, since the test does not fix which wording goes with which kind of
    // damage.
    const bool saysWhy =
        run.Output().find("damaged") != std::string::npos || run.Output().find("not a profile") != std::string::npos;
    EXPECT_TRUE(saysWhy) << "the message gives no reason: " << run.Output();
    // The game must refuse the file without repairing, emptying or replacing it, so the player's
    // data can still be rescued from it.
    EXPECT_EQ(Bytes(profile_), c.bytes) << "the damaged profile was changed";
    // The -wal file is SQLite's write-ahead log. One left here would mean that the refused start
    // had left something beside the profile.
    EXPECT_FALSE(fs::exists(profile_.string() + "-wal"));
  }

  SCOPED_TRACE("held by another game");
  RemoveProfile(profile_);
  WriteBytes(profile_, good);
  {
    // Another game on the same profile, which has written since it started.
    engine::SqliteStore other(profile_);
    other.SetInt("Next", 0);
    // Only looked at, never opened, while the other game holds it: closing any descriptor
    // of the file would drop that game's lock.
    const auto size = fs::file_size(profile_);
    const auto written = fs::last_write_time(profile_);
    const HostRun run = Run("status\n");
    EXPECT_EQ(run.exitCode, 3) << run.Output();
    EXPECT_NE(run.Output().find(profile_.string()), std::string::npos) << run.Output();
    EXPECT_NE(run.Output().find("in use"), std::string::npos) << run.Output();
    // Size and write time stand for "unchanged" here, where the earlier cases compare bytes,
    // because Bytes would open and close the file in this very process.
    EXPECT_EQ(fs::file_size(profile_), size);
    EXPECT_EQ(fs::last_write_time(profile_), written);
  }
  // Once the other game lets go, the profile plays on with everything in it.
  const HostRun after = Run("await Characters 10\nexpect pref SwipeTut 3\nstatus\n");
  // The store of the block above is closed by now, so its lock is gone. The script's own await and
  // expect lines check the content, and the exit code reports them.
  EXPECT_EQ(after.exitCode, 0) << after.Output();
}

TEST_F(DamagedInputTest, ResetProfileMovesADamagedProfileAsideAndStartsFresh) {
  // The same byte repeated 8192 times has no SQLite header, so the file cannot be opened as a
  // profile.
  const std::string noise(8192, '\x5a');
  WriteBytes(profile_, noise);
  const HostRun run =
      Run("await \"Relevant ads\" 10\nexpect pref FirstRun2 3\nexpect pref Cash 100\nstatus\n", {"--reset-profile"});
  EXPECT_EQ(run.exitCode, 0) << run.Output();
  // The damaged file is kept, byte for byte, beside the fresh one.
  bool kept = false;
  // The kept file is recognised by its content, so the test does not depend on the name the game
  // gives it. The script lies in the same folder but has other bytes.
  for (const auto& entry : fs::directory_iterator(dir_))
    if (entry.path() != profile_ && entry.is_regular_file() && Bytes(entry.path()) == noise) kept = true;
  EXPECT_TRUE(kept) << "the damaged profile was not kept";

  // A profile another game holds is neither moved nor replaced.
  engine::SqliteStore other(profile_);
  // This value marks the profile: if the held file were replaced by a fresh one, it would be gone.
  other.SetInt("Cash", 777);
  // Counted only after the store has opened and written, so that files SQLite adds beside the
  // profile are already included. The script file exists from the first run, and writing it again
  // adds no entry.
  const auto entries = std::distance(fs::directory_iterator(dir_), fs::directory_iterator());
  const HostRun held = Run("status\n", {"--reset-profile"});
  EXPECT_EQ(held.exitCode, 3) << held.Output();
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), entries);
  // Read through the connection that has held the profile all along, not by opening the file
  // again.
  EXPECT_EQ(other.GetInt("Cash"), 777);
}

// ---------------------------------------------------------------- damaged content

TEST_F(DamagedInputTest, ContentThatCannotBeUsedStopsTheGameNamingTheFileAndTheField) {
  // One damaged content file. As empty bytes mean removal, a blank file has to be given as a
  // single space.
  struct Case {
    std::string what;
    std::string file;                // under data/
    std::string bytes;               // empty: the file is removed
    std::vector<std::string> named;  // what the message must name
  };
  const fs::path shipped = fs::path(LONGSHOT_CONTENT_DIR) / "data";
  // Parses the shipped file anew at each call, so every case built from it differs from the good
  // content in one field alone.
  auto shippedJson = [&](const char* file) { return nlohmann::json::parse(Bytes(shipped / file)); };
  std::vector<Case> all{
      {"missing ad settings", "ads.json", "", {"ads.json"}},
      {"missing level data", "levels/story_two.json", "", {"story_two.json"}},
      {"catalogue not JSON", "catalogue.json", "{\"levelCash_StoryOne\": [1, 2,, }", {"catalogue.json", "line 1"}},
      {"catalogue blank", "catalogue.json", " ", {"catalogue.json"}},
      {"a pay-out too large for a double", "catalogue.json", "{\"levelCash_StoryOne\": [1e400]}", {"catalogue.json"}},
      {"links with an empty address",
       "links.json",
       R"({"storePagePrefix": "", "publisherStorePage": "a", "publisherSocialPage": "b"})",
       {"links.json", "storePagePrefix"}},
      {"level data with numbers out of range", "levels/story_one.json", "{\"missions\": [-1e999]}", {"story_one.json"}},
  };
  // Inconsistent files made from the shipped ones, one field changed.
  {
    auto json = shippedJson("catalogue.json");
    // The array is still valid JSON of the right type. Only its length no longer fits, which a
    // check of syntax or types would let through.
    json["levelCash_StoryOne"].erase(json["levelCash_StoryOne"].size() - 1);
    all.push_back(
        {"story one's pay-outs one short", "catalogue.json", json.dump(), {"catalogue.json", "levelCash_StoryOne"}});
  }
  {
    auto json = shippedJson("catalogue.json");
    // The field is still a string, so it can be refused only by looking the name up among the
    // known templates.
    json["playerTemplate"] = "NoSuchRig";
    all.push_back(
        {"a player template that does not exist", "catalogue.json", json.dump(), {"catalogue.json", "playerTemplate"}});
  }
  {
    auto json = shippedJson("ads.json");
    json["testDeviceId"] = "not-hexadecimal";
    all.push_back({"a test device that is not hexadecimal", "ads.json", json.dump(), {"ads.json", "testDeviceId"}});
  }
  {
    auto json = shippedJson("levels/story_one.json");
    // Index 4 is the fifth mission. The rest of the file stays good, so the message has to come
    // from this one value.
    json["missions"][4]["gameType"] = "Escort";
    all.push_back({"an unknown game type", "levels/story_one.json", json.dump(), {"story_one.json", "gameType"}});
  }
  {
    auto json = shippedJson("levels/story_one.json");
    // Drops the last entry of the list. As a missing entry has no field to point at, this case
    // asks only for the file's name.
    json["missions"].erase(json["missions"].size() - 1);
    all.push_back({"story one without survival's level", "levels/story_one.json", json.dump(), {"story_one.json"}});
  }

  for (const Case& c : all) {
    SCOPED_TRACE(c.what);
    // Starts again from a whole copy, so the damage of one case cannot be what stops the next.
    fs::remove_all(dir_ / "content");
    const fs::path content = CopyContent();
    const fs::path damaged = content / "data" / c.file;
    if (c.bytes.empty())
      fs::remove(damaged);
    else
      WriteBytes(damaged, c.bytes);
    RemoveProfile(profile_);
    const HostRun run = Run("status\n", {"--content", content.string()});
    EXPECT_EQ(run.exitCode, 4) << run.Output();
    // A signal of 0 tells an orderly refusal from a crash while reading the file.
    EXPECT_EQ(run.signal, 0) << run.Output();
    for (const std::string& name : c.named) EXPECT_NE(run.Output().find(name), std::string::npos) << run.Output();
  }
}

TEST_F(DamagedInputTest, ContentThatIsNoPlainFileOrHasRepeatedKeysStopsTheGameAtOnceWithCode4) {
  // Unlike the cases of the test above, the damage here is a function, because a pipe or a link
  // cannot be given as bytes.
  struct Case {
    std::string what;
    std::string file;  // under data/
    std::function<void(const fs::path&)> damage;
    bool window;  // loaded by the window only
  };
  // The shipped file goes first, since mkfifo fails on a name that exists. Opening a pipe for
  // reading normally blocks until a writer comes, and here none does.
  const auto pipe = [](const fs::path& f) {
    fs::remove(f);
    ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
  };
  const auto endless = [](const fs::path& f) {
    fs::remove(f);
    fs::create_symlink("/dev/zero", f);
  };
  // Puts a second "fallback" in front of everything after the first brace: {"fallback": "x"}
  // becomes {"fallback": "#000000", "fallback": "x"}. This relies on the shipped file having that
  // key at its top level.
  const auto repeated = [](const fs::path& f) {
    const std::string text = Bytes(f);
    WriteBytes(f, "{\"fallback\": \"#000000\", " + text.substr(text.find('{') + 1));
  };
  // 1e400 is correct JSON grammar but lies past the largest double, about 1.8e308.
  const auto huge = [](const fs::path& f) { WriteBytes(f, "{\"reference\": [1e400, 720]}"); };
  const Case cases[] = {
      {"a level file that is a pipe", "levels/story_one.json", pipe, false},
      {"a weapons file linked to /dev/zero", "weapons.json", endless, false},
      {"the window's sounds as a pipe", "sounds.json", pipe, true},
      {"the window's layout linked to /dev/zero", "layout.json", endless, true},
      {"the window's materials with a key given twice", "materials.json", repeated, true},
      {"the window's layout with a number too large", "layout.json", huge, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "content");
    const fs::path content = CopyContent();
    c.damage(content / "data" / c.file);
    RemoveProfile(profile_);
    const fs::path script = WriteScript(dir_ / "script.txt", "status\n");
    // Run is not used here, as this start needs environment settings and a time limit. The SDL
    // drivers named let the window run with no display or sound card. env replaces itself with the
    // game, so the exit code is the game's own.
    std::vector<std::string> command{"env", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", HostProgram()};
    // Without the window these files would not be loaded, and their damage would go unnoticed.
    if (c.window) command.push_back("--window");
    for (const std::string& word : {std::string("--headless"), script.string(), std::string("--profile"),
                                    profile_.string(), std::string("--content"), content.string()})
      command.push_back(word);
    KillPlan plan;
    // A loader that waits on the pipe or reads the endless device would otherwise hold up the
    // whole test run. The limit turns that into the hung result checked below.
    plan.limit = std::chrono::milliseconds(20'000);
    const HostRun run = RunProgram(command, plan);
    EXPECT_FALSE(run.hung) << run.Output();
    EXPECT_EQ(run.exitCode, 4) << run.Output();
    // Only the last part of the path is looked for: "levels/story_one.json" has to appear as
    // "story_one.json".
    EXPECT_NE(run.Output().find(fs::path(c.file).filename().string()), std::string::npos) << run.Output();
  }
}

// ---------------------------------------------------------------- stored values out of range

TEST_F(DamagedInputTest, StoredValuesFarOutOfRangeStillLetTheGameStartAndPlay) {
  // The values written into a good profile before one run. The last field has a default, so only
  // the case that locks mission 1 sets it.
  struct Case {
    std::string what;
    std::vector<std::pair<std::string, StoredValue>> values;
    bool missionOnePlayable = true;  // false: no mission is unlocked, so the menus are played
  };
  // The rows pair values that are read together, and some hold text where a number belongs. The
  // long row of nines has more than the 19 digits of the largest signed 64-bit number.
  std::vector<Case> cases = {
      {"a negative mission number", {{"CurrentLevelOfStoryOne", -5}, {"CurrentLevelOfStoryTwo", INT_MIN}, {"Next", 3}}},
      {"a mission number past the story", {{"CurrentLevelOfStoryOne", 999}, {"Map", 7}, {"GameMode", -3}}},
      {"a weapon past the list", {{"CurrentlySelectedGun", 99}}},
      {"a negative weapon", {{"CurrentlySelectedGun", -1}}},
      {"a character past the list", {{"CurrentlySelectedPlayer", 99}}},
      {"a negative character", {{"CurrentlySelectedPlayer", INT_MIN}}},
      {"two billion missions unlocked", {{"LevelsOfStory_One", 2000000000}, {"LevelsOfStory_Two", INT_MAX}}},
      {"cash at the 32-bit limit", {{"Cash", INT_MAX}}},
      {"negative cash", {{"Cash", INT_MIN}}},
      {"a refill time that is no number", {{"LastChestOpen", std::string("yesterday")}, {"Energy", -40}}},
      {"a refill time past 64 bits", {{"LastChestOpen", std::string("99999999999999999999999999")}}},
      {"odd settings", {{"Sensitivity", INT_MAX}, {"Quality", -2}, {"Resolution", 31}, {"GameDifficulty", 17}}},
      {"numbers stored as text", {{"Cash", std::string("lots")}, {"CurrentlySelectedGun", std::string("2")}}},
  };
  // Each stored index alone at both 32-bit extremes: a range check that adds to it overflows.
  for (const char* key :
       {"CurrentLevelOfStoryOne", "CurrentLevelOfStoryTwo", "Next", "Map", "GameMode", "CurrentlySelectedGun",
        "CurrentlySelectedPlayer", "CurrentlySelectedSkin", "LevelsOfStory_One", "LevelsOfStory_Two", "Quality",
        "Resolution", "GameDifficulty", "Sensitivity", "NightMode", "AmbientColor", "Energy"}) {
    cases.push_back({std::string(key) + " at INT_MAX", {{key, INT_MAX}}});
    // This count at INT_MIN leaves even mission 1 locked, so that case cannot play it and takes
    // the shorter script.
    const bool nothingUnlocked = std::string(key) == "LevelsOfStory_One";
    cases.push_back({std::string(key) + " at INT_MIN", {{key, INT_MIN}}, !nothingUnlocked});
  }
  MakeProfile();
  // The bytes of the prepared profile are kept and written back for each case, which spares
  // playing through the first run again.
  const std::string ready = Bytes(profile_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RemoveProfile(profile_);
    WriteBytes(profile_, ready);
    {
      // The store lives in its own block so that it is closed before the game starts. Still open,
      // it would make the game stop with code 3, as a profile in use.
      engine::SqliteStore store(profile_);
      for (const auto& [key, value] : c.values) {
        // The type held decides how the value is stored, so the "2" given as text really is stored
        // as text and not turned into a number.
        if (const auto* number = std::get_if<std::int32_t>(&value))
          store.SetInt(key, *number);
        else
          store.SetString(key, std::get<std::string>(value));
      }
    }
    const std::string play = kPlayScript;
    // The shorter script is cut just before the first click on Mission 1. It still goes through
    // both loadout panels and on to the story's list, then prints the screen so the disabled entry
    // can be found.
    const HostRun run =
        Run(c.missionOnePlayable ? play : play.substr(0, play.find("click \"Mission 1\"")) + "screen\n");
    EXPECT_EQ(run.exitCode, 0) << run.Output();
    EXPECT_EQ(run.signal, 0) << run.Output();
    if (c.missionOnePlayable)
      EXPECT_NE(run.Output().find("event: level_complete_1"), std::string::npos) << run.Output();
    else
      EXPECT_NE(run.Output().find("Mission 1 (disabled)"), std::string::npos) << run.Output();
  }
}

// ---------------------------------------------------------------- hostile player names

// True when `bytes` holds nothing a terminal acts on: no C0 control but the line break, no
// DEL, no C1 control (raw or encoded), no broken UTF-8.
bool HarmlessOnATerminal(const std::string& bytes, std::string& why) {
  // Stops at the first byte it refuses and puts the reason and its position in `why`, which is
  // left alone when the result is true.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Plain char may be signed. A byte such as 0x9B would then be negative and count as below
    // 0x20.
    const auto c = static_cast<unsigned char>(bytes[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7F) {
      why = "control byte " + std::to_string(c) + " at " + std::to_string(i);
      return false;
    }
    // U+0080 to U+009F are encoded as 0xC2 followed by 0x80 to 0x9F. For example, 0xC2 0x9B is the
    // control that opens an escape sequence, just as ESC [ does.
    if (c == 0xC2 && i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(bytes[i + 1]) <= 0x9F) {
      why = "an encoded C1 control at " + std::to_string(i);
      return false;
    }
    if (c >= 0x80 && c < 0xC2) {
      why = "a stray UTF-8 byte at " + std::to_string(i);
      return false;
    }
  }
  return true;
}

TEST_F(DamagedInputTest, HostilePlayerNamesAreStoredAsGivenAndShownWithoutControlCharacters) {
  // Some literals are split because a hex escape takes in every hex digit after it: "\x07" joined
  // to "Agent" would swallow the A. The last name gives its length, 4 + 1 + 4 = 9, since a string
  // made from the bare literal would end at the null byte.
  const std::string names[] = {
      "\x1b[2J\x1b]0;owned\x07"
      "Agent\r\x08\x7f\x9b"
      "31m",
      std::string(10000, 'W'),
      "\xff\xfe\xc3\x28"
      "Agent\xed\xa0\x80\xc2\x9b"
      "1m\xe2\x80\xae"
      "reversed",
      std::string("Null\0Byte", 9),
  };
  MakeProfile();
  const std::string ready = Bytes(profile_);
  for (const std::string& name : names) {
    // Only the first 40 bytes go into the trace, as one of the names is 10,000 characters long.
    SCOPED_TRACE(name.substr(0, 40));
    RemoveProfile(profile_);
    WriteBytes(profile_, ready);
    { engine::SqliteStore(profile_).SetString("PlayerName", name); }
    // After the mission the script goes back to the menu and prints it, so the name is also shown
    // once play has ended.
    const HostRun run = Run(std::string(kPlayScript) + "click Menu\nwait 1\nscreen\n");
    EXPECT_EQ(run.exitCode, 0) << run.Output();
    std::string why;
    EXPECT_TRUE(HarmlessOnATerminal(run.raw, why)) << why;
    // Control characters may be taken out only for display: the stored name, null byte included,
    // has to come back exactly as it was written.
    EXPECT_EQ(std::get<std::string>(ReadProfile(profile_).at("PlayerName")), name) << "the stored name changed";
  }

  // Typed in the name dialog: stored as typed up to the field's 24 characters, shown harmlessly.
  const std::string typed = "\x1b[31mRed\x07" + std::string(10000, 'n') + "\xff";
  RemoveProfile(profile_);
  WriteBytes(profile_, ready);
  // The typed text has neither a quote nor a line break, so it stays one quoted argument on one
  // line of the script.
  const HostRun run = Run("await Name 10\nclick Name\nawait OK 10\ntype Name \"" + typed +
                          "\"\nclick OK\nwait 1\nscreen\nclick Characters\nawait Back 15\nscreen\n");
  EXPECT_EQ(run.exitCode, 0) << run.Output();
  std::string why;
  EXPECT_TRUE(HarmlessOnATerminal(run.raw, why)) << why;
  // The escape sequence takes 5 bytes, "Red" 3 and the bell 1, so 15 of the n's fill the 24. The
  // broken byte at the end falls past the limit. All that is kept is ASCII, so bytes and
  // characters count the same.
  EXPECT_EQ(std::get<std::string>(ReadProfile(profile_).at("PlayerName")), typed.substr(0, 24));
}

}  // namespace
}  // namespace robustness
