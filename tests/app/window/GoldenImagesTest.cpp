// A few fixed views of the game drawn on the software renderer and compared with pictures kept
// in tests/app/window/golden: the menu, a mission by day, by dusk and at night through the
// scope, a guard as he stands and falls and another as he flinches, and an exploding barrel. A view fails when
// more than 0.1 % of its pixels differ from the kept picture by more than 5/255 in a channel;
// the picture drawn and a map of the differing pixels are then written beside the test.
//
// Mesa's rasteriser is pinned (two threads, 256-bit vectors) and its version is kept beside
// the pictures: on another version the views are skipped, saying so. After an intended change
// of the look, regenerate them with
//   LONGSHOT_UPDATE_GOLDEN=1 ctest --test-dir build/default -R GoldenImages
// and look at every picture before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "Session.h"
#include "WindowGame.h"
#include "mission/EnemyManager.h"
#include "platform/engine/MemoryStore.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "profile/PlayerRecordsManager.h"
#include "script/HeadlessRunner.h"
#include "script/ScriptParser.h"
#include "support/ReturningPlayer.h"
#include "window/GameWindow.h"
#include "window/WorldRenderer.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 360;
constexpr double kMostDifferent = 0.001;  // of the pixels
constexpr int kChannelTolerance = 5;      // of 255

fs::path GoldenDir() { return fs::path(testing::SourceDir()) / "tests" / "app" / "window" / "golden"; }

bool Updating() {
  const char* update = std::getenv("LONGSHOT_UPDATE_GOLDEN");
  return update && *update && std::string(update) != "0";
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
};

std::optional<Picture> ReadPng(const fs::path& file) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  Picture p{w, h, std::vector<std::uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
  stbi_image_free(data);
  return p;
}

bool WritePng(const fs::path& file, const Picture& p) {
  return stbi_write_png(file.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4) != 0;
}

// The game in a window of its own, played by script lines, drawn after every frame as a
// player's window is.
class GoldenGame {
 public:
  GoldenGame() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 1);
    // 256-bit vectors on every machine; 128 trips a fault inside Mesa 22.3's shader compiler.
    setenv("LP_NATIVE_VECTOR_WIDTH", "256", 1);
    HostOptions options;
    options.contentDir = testing::SourceDir() + "/content";
    options.seed = 7;
    options.display = HostDisplay::Window;  // as the game opens a window: the menus stand over a level
    session_ = std::make_unique<Session>(options, std::make_unique<engine::MemoryStore>());
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.contentDir = options.contentDir;
    settings.steadyClock = true;
    window = std::make_unique<GameWindow>(session_->engine(), &session_->ads(), &session_->mission(), settings);
    runner_ = std::make_unique<HeadlessRunner>(session_->engine(), &session_->ads(), &session_->mission(), out_, out_);
    runner_->afterFrame = [this] {
      window->PumpEvents();
      window->Draw();
      window->Present();
    };
    session_->Start();
  }

  std::string MesaVersion() const {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string text = version ? version : "";
    const auto at = text.find("Mesa ");
    return at == std::string::npos ? text : text.substr(at);
  }

  // Runs the lines; the first failure, else empty.
  std::string Play(std::string_view script) {
    const ParsedScript parsed = ParseScript(script);
    if (!parsed.error.empty()) return parsed.error;
    for (const ScriptCommand& command : parsed.commands)
      if (std::string failed = runner_->Execute(command); !failed.empty()) return failed;
    return {};
  }

  // Every mission open, the medium quality (shadows on) and the tutorial behind the player.
  std::string Ready() {
    std::string failed = Play(testing_support::kConsentAndTutorial);
    PlayerRecordsManager::SetLevelsOfStory_One(11);
    PlayerRecordsManager::SetLevelsOfStory_Two(10);
    PlayerRecordsManager::SetEnergy(99);
    PlayerRecordsManager::SetQuality(3);
    session_->engine().device().SetQualityLevel(3, false);
    return failed;
  }

  Picture Shot() {
    window->Draw();
    Picture p;
    p.rgba = window->ReadScreen(p.width, p.height);
    window->Present();
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
  }

  std::unique_ptr<GameWindow> window;

 private:
  std::unique_ptr<Session> session_;
  std::unique_ptr<HeadlessRunner> runner_;
  std::ostringstream out_;
};

// Starts the mission from the menu and plays it a second; skipping its cut-scene, where it has
// one, starts it at once.
std::string Mission(int story, int mission, bool cutScene = false) {
  return "await Play 5\nclick Play\nclick Story\nclick \"Story " + std::to_string(story) + "\"\nclick \"Mission " +
         std::to_string(mission) + "\"\nclick Start\n" +
         (cutScene ? "await Skip 20\nclick Skip\n" : "await Play 20\nclick Play\n") + "wait 1\n";
}

// Compares with the kept picture of that name (or keeps this one, when updating).
void ExpectLooksAsKept(const std::string& name, const Picture& drawn) {
  const fs::path kept = GoldenDir() / (name + ".png");
  if (Updating()) {
    ASSERT_TRUE(WritePng(kept, drawn)) << kept;
    return;
  }
  const std::optional<Picture> golden = ReadPng(kept);
  ASSERT_TRUE(golden) << "no picture kept at " << kept << ": make it with LONGSHOT_UPDATE_GOLDEN=1";
  ASSERT_EQ(golden->width, drawn.width);
  ASSERT_EQ(golden->height, drawn.height);
  Picture diff{drawn.width, drawn.height, std::vector<std::uint8_t>(drawn.rgba.size(), 0)};
  size_t differing = 0;
  for (size_t i = 0; i < drawn.rgba.size(); i += 4) {
    int most = 0;
    for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int(drawn.rgba[i + c]) - int(golden->rgba[i + c])));
    const bool differs = most > kChannelTolerance;
    differing += differs ? 1 : 0;
    // The map: what differs in red on a dim copy of the kept picture.
    for (size_t c = 0; c < 3; ++c) diff.rgba[i + c] = static_cast<std::uint8_t>(golden->rgba[i + c] / 4);
    if (differs) diff.rgba[i] = 255;
    diff.rgba[i + 3] = 255;
  }
  const double share = static_cast<double>(differing) / (static_cast<double>(drawn.rgba.size()) / 4.0);
  if (share > kMostDifferent) {
    const fs::path out = fs::current_path() / "golden-failures";
    fs::create_directories(out);
    WritePng(out / (name + "-drawn.png"), drawn);
    WritePng(out / (name + "-diff.png"), diff);
    ADD_FAILURE() << name << ": " << differing << " pixels (" << share * 100 << " %) differ by more than "
                  << kChannelTolerance << "/255; the picture drawn and the difference are in " << out;
  }
}

class GoldenImages : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<GoldenGame>();
    std::ifstream in(GoldenDir() / "mesa-version.txt");
    std::string kept;
    std::getline(in, kept);
    const std::string running = game_->MesaVersion();
    if (Updating()) {
      std::ofstream(GoldenDir() / "mesa-version.txt", std::ios::trunc) << running << '\n';
      return;
    }
    if (running != kept)
      GTEST_SKIP() << "the pictures were drawn by " << kept << "; this machine's renderer is " << running;
  }

  std::unique_ptr<GoldenGame> game_;
};

TEST_F(GoldenImages, TheMenuStandsOverItsScene) {
  ASSERT_EQ(game_->Ready(), "");
  ASSERT_EQ(game_->Play("await Play 5\nwait 0.5\n"), "");
  ExpectLooksAsKept("menu", game_->Shot());
}

TEST_F(GoldenImages, AMissionByDay) {
  ASSERT_EQ(game_->Ready(), "");
  ASSERT_EQ(game_->Play(Mission(1, 2)), "");
  ExpectLooksAsKept("day", game_->Shot());
}

TEST_F(GoldenImages, AMissionAtDusk) {
  ASSERT_EQ(game_->Ready(), "");
  ASSERT_EQ(game_->Play(Mission(1, 3, true)), "");
  ExpectLooksAsKept("dusk", game_->Shot());
}

// At night a guard is hard to see with the bare eye; through the scope he stands out from
// what is behind him: the mean brightness of his pixels and of those round him differ by at
// least a third of the brighter.
TEST_F(GoldenImages, AtNightTheScopeShowsAGuardAgainstTheDark) {
  ASSERT_EQ(game_->Ready(), "");
  // At x4 (the slider's 9.5 on the starting rifle's scope), so the night is round him.
  ASSERT_EQ(game_->Play(Mission(2, 1) + "aim at nearest enemy\nslide Zoom 9.5\nwait 0.5\n"), "");
  const Picture seen = game_->Shot();
  ExpectLooksAsKept("night-scope", seen);

  WorldRenderer& world = game_->window->world();
  const auto isGuard = [&](int x, int y) {
    const engine::GameObject* object = world.ObjectAt(x, y);
    return object && object->GetComponentInParent<fps::CharacterDamageReceiver>();
  };
  int left = kWidth, right = -1, top = kHeight, bottom = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (isGuard(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "no guard in the scope";
  const auto brightness = [&](int x, int y) {
    const std::uint8_t* p = &seen.rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
  };
  double guard = 0, around = 0;
  int guardPixels = 0, aroundPixels = 0;
  const int margin = std::max(right - left, bottom - top);
  for (int y = std::max(0, top - margin); y <= std::min(kHeight - 1, bottom + margin); ++y)
    for (int x = std::max(0, left - margin); x <= std::min(kWidth - 1, right + margin); ++x) {
      // The reticle's lines cross him: they are neither him nor what is behind him.
      if (std::abs(x - kWidth / 2) <= 2 || std::abs(y - kHeight / 2) <= 2) continue;
      if (isGuard(x, y)) {
        guard += brightness(x, y), ++guardPixels;
      } else {
        around += brightness(x, y), ++aroundPixels;
      }
    }
  ASSERT_GT(guardPixels, 20);
  guard /= guardPixels, around /= aroundPixels;
  EXPECT_GE(std::abs(guard - around), std::max(guard, around) / 3) << "guard " << guard << ", around him " << around;
}

TEST_F(GoldenImages, AGuardStandsFallsAndTheNextFlinches) {
  ASSERT_EQ(game_->Ready(), "");
  // 150 m off: the breath held, so that the drift leaves the crosshair on his head.
  ASSERT_EQ(game_->Play(Mission(1, 5) + "slide Zoom 3\nbreath hold\nwait 0.5\naim at nearest enemy head\nwait 0.05\n"),
            "");
  ExpectLooksAsKept("guard-idle", game_->Shot());
  ASSERT_EQ(game_->Play("shoot\nwait 0.3\n"), "");
  ExpectLooksAsKept("guard-falling", game_->Shot());
  ASSERT_EQ(game_->Play("wait 1\n"), "");
  ExpectLooksAsKept("guard-fallen", game_->Shot());
  // The next one, hit in the chest once the rifle is ready again, flinches.
  ASSERT_EQ(game_->Play("aim at nearest enemy\nwait 0.05\nshoot\nwait 0.3\n"), "");
  ExpectLooksAsKept("guard-flinch", game_->Shot());
}

TEST_F(GoldenImages, ABarrelExplodes) {
  ASSERT_EQ(game_->Ready(), "");
  ASSERT_EQ(game_->Play(Mission(1, 7) + "aim at barrel 1\nslide Zoom 6\nwait 0.3\n"
                                        "destroy explosives\nwait 0.25\n"),
            "");
  ExpectLooksAsKept("explosion", game_->Shot());
}

}  // namespace
}  // namespace app
