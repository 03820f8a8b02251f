// Content files that are not what they claim: a pipe with no writer (which would block the
// game for ever), a link to a device that never ends (which would fill its memory), a folder,
// a dangling link and a file past its kind's size. Every loader, the window's included, refuses
// each at once, naming the file; a link to a good file still loads.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdSettings.h"
#include "content/CharacterData.h"
#include "content/LevelData.h"
#include "content/Scenery.h"
#include "content/SoundBank.h"
#include "content/WeaponData.h"
#include "frontend/StoreLinks.h"
#include "platform/engine/Template.h"
#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"
#include "profile/GameData.h"
#include "window/Materials.h"
#include "window/ModelLibrary.h"
#include "window/SkyLooks.h"
#include "window/WidgetLayout.h"

namespace {

namespace fs = std::filesystem;

struct Loader {
  const char* file;  // under the shipped data folder
  AuthoredKind kind;
  std::function<void(const fs::path&)> load;
};

class ContentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    templates_.Add(engine::Template{"PlayerRig", [](engine::GameObject&) {}, {}, {}});
    dir_ = fs::path(::testing::TempDir()) / ("longshot-content-files-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<Loader> Loaders() {
    return {
        {"catalogue.json", AuthoredKind::Data, [this](const fs::path& f) { GameData::Load(f, templates_); }},
        {"ads.json", AuthoredKind::Data, [](const fs::path& f) { AdSettings::Load(f); }},
        {"links.json", AuthoredKind::Data, [](const fs::path& f) { StoreLinks::Load(f); }},
        {"levels/story_one.json", AuthoredKind::Level, [](const fs::path& f) { content::LoadStory(f, 11); }},
        {"weapons.json", AuthoredKind::Data, [](const fs::path& f) { content::LoadWeapons(f); }},
        {"characters.json", AuthoredKind::Data, [](const fs::path& f) { content::LoadCharacters(f); }},
        {"sounds.json", AuthoredKind::Data, [](const fs::path& f) { content::SoundBank::Load(f); }},
        {"materials.json", AuthoredKind::Data, [](const fs::path& f) { app::LoadMaterials(f); }},
        {"layout.json", AuthoredKind::Layout, [](const fs::path& f) { app::LoadWidgetLayout(f); }},
        {"scenery.json", AuthoredKind::Data, [](const fs::path& f) { content::LoadScenery(f); }},
        {"skies.json", AuthoredKind::Data, [](const fs::path& f) { app::LoadSkyLooks(f); }},
        {"models.json", AuthoredKind::Model, [](const fs::path& f) { app::LoadModels(f); }},
    };
  }

  engine::TemplateLibrary templates_;
  fs::path dir_;
};

// The problem of the ContentError `load` throws for `file`; "loaded" when it loads.
std::string Refusal(const Loader& loader, const fs::path& file) {
  try {
    loader.load(file);
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), file.string());
    return e.problem();
  }
  return "loaded";
}

TEST_F(ContentFilesTest, EveryLoaderRefusesAPipeADeviceAFolderADanglingLinkAndAFileTooLarge) {
  const fs::path pipe = dir_ / "pipe.json";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path device = dir_ / "zero.json";
  fs::create_symlink("/dev/zero", device);
  const fs::path folder = dir_ / "folder.json";
  fs::create_directory(folder);
  const fs::path dangling = dir_ / "dangling.json";
  fs::create_symlink(dir_ / "nowhere.json", dangling);

  for (const Loader& loader : Loaders()) {
    SCOPED_TRACE(loader.file);
    for (const fs::path& odd : {pipe, device, folder})
      EXPECT_EQ(Refusal(loader, odd).rfind("is not a regular file", 0), 0u) << odd;
    EXPECT_EQ(Refusal(loader, dangling).rfind("cannot be opened", 0), 0u);

    // One byte past the kind's limit (a sparse file: nothing is written), and a link to the
    // shipped file, which loads.
    const fs::path large = dir_ / "large.json";
    std::ofstream(large, std::ios::trunc).close();
    fs::resize_file(large, MostAuthoredBytes(loader.kind) + 1);
    EXPECT_EQ(Refusal(loader, large).rfind("is larger than a", 0), 0u);
    const fs::path link = dir_ / "link.json";
    fs::remove(link);
    fs::create_symlink(fs::path(LONGSHOT_CONTENT_DIR) / "data" / loader.file, link);
    EXPECT_EQ(Refusal(loader, link), "loaded");
  }
}

TEST(AuthoredFile, AFileAtItsKindsLimitIsReadWholeAndALargerKindTakesMore) {
  const fs::path file = fs::path(::testing::TempDir()) / ("longshot-at-limit-" + std::to_string(::getpid()));
  const std::size_t most = MostAuthoredBytes(AuthoredKind::Data);
  std::ofstream(file, std::ios::trunc).close();
  fs::resize_file(file, most);
  EXPECT_EQ(ReadAuthoredFile(file, AuthoredKind::Data).size(), most);
  fs::resize_file(file, most + 1);
  EXPECT_THROW(ReadAuthoredFile(file, AuthoredKind::Data), ContentError);
  EXPECT_EQ(ReadAuthoredFile(file, AuthoredKind::Level).size(), most + 1);
  fs::remove(file);
}

}  // namespace
