// The game heard through a real SDL audio device: SDL's disk driver writes what the device
// plays to a file, as float stereo at the rate it granted, in real time.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "WindowGame.h"
#include "mission/GameStateManager.h"
#include "profile/PlayerRecordsManager.h"
#include "window/WindowAudio.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::WindowGame;

// Names the disk driver for the next device opened, and puts the dummy back afterwards.
class DiskAudio {
 public:
  DiskAudio() : file_(fs::path(::testing::TempDir()) / ("longshot-device-" + std::to_string(getpid()) + ".raw")) {
    fs::remove(file_);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  ~DiskAudio() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    fs::remove(file_);
  }
  // Bytes the device has played so far.
  std::uintmax_t Played() const { return fs::exists(file_) ? fs::file_size(file_) : 0; }
  // The loudest sample the device played between two points (bytes).
  float Peak(std::uintmax_t from, std::uintmax_t to) const {
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<float> samples((to - from) / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
  }

 private:
  fs::path file_;
};

// Steps the game for `seconds` of real time at sixty frames a second, as the window's own loop
// paces it (the device plays in real time; an engine running ahead would end a clip's voice
// before the device had played it), then says how far the device has played.
std::uintmax_t PlayFor(WindowGame& game, const DiskAudio& device, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  auto next = Clock::now();
  while (Clock::now() < until) {
    game.Frames(1);
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  return device.Played();
}

// A rifle's report fired in a mission comes out of the device; the pause menu's Sound switch
// then clicks when turned on and turning it off is silent.
TEST(WindowSound, AShotAndTheSoundSwitchAreHeardFromTheDevice) {
  DiskAudio device;
  WindowGame game;
  ASSERT_TRUE(game.window->audio().deviceOpen()) << SDL_GetError();
  ASSERT_TRUE(game.PlayFirstMission());
  // The music would drown the quiet: off, as its switch leaves it.
  PlayerRecordsManager::SetAmbientMusic(0);
  GameStateManager::instance->InitializeSettings();
  std::uintmax_t at = PlayFor(game, device, 0.3);
  ASSERT_GT(at, 0u) << "the device plays nothing";

  const std::uintmax_t quiet = PlayFor(game, device, 0.3);
  const float before = device.Peak(at, quiet);
  WindowGame::MouseButton(true);
  game.Frames(1);
  WindowGame::MouseButton(false);
  const std::uintmax_t shot = PlayFor(game, device, 0.5);
  const float fired = device.Peak(quiet, shot);
  EXPECT_LT(before, 0.01f) << "not quiet before the shot";
  EXPECT_GT(fired, 0.05f) << "the shot is not heard";

  WindowGame::Key(SDLK_ESCAPE);
  WindowGame::Key(SDLK_ESCAPE, false);
  game.AwaitClosingAds([&] { return game.DrawnOf<engine::Toggle>("Sound") != nullptr; });
  at = PlayFor(game, device, 1.0);  // the report dies away
  struct Case {
    bool turnedOn;
    bool heard;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnedOn ? "Sound turned on" : "Sound turned off");
    const DrawnWidget* sound = game.DrawnOf<engine::Toggle>("Sound");
    ASSERT_NE(sound, nullptr);
    game.ClickOn(*sound);
    EXPECT_EQ(PlayerRecordsManager::GetAmbientSound(), c.turnedOn ? 3 : 0);
    const std::uintmax_t after = PlayFor(game, device, 0.5);
    const float peak = device.Peak(at, after);
    if (c.heard)
      EXPECT_GT(peak, 0.05f);
    else
      EXPECT_EQ(peak, 0.0f);
    at = after;
  }
}

}  // namespace
}  // namespace app
