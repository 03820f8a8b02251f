// Sounds told in words: the way a sound came from as the player stands, and which sounds a
// caption says, once each, for a few seconds.

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "SoundCaptions.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/fps/Player.h"

namespace app {
namespace {

TEST(SoundCaptions, TheWayASoundCameFromIsToldAsThePlayerFaces) {
  struct Case {
    float dx, dz, yaw;
    const char* way;
  };
  const Case cases[] = {
      {0, 10, 0, "ahead"},
      {10, 0, 0, "right"},
      {-10, -10, 0, "behind left"},
      {0, -10, 0, "behind"},
      {7, 10, 0, "ahead right"},
      {-10, 0.5f, 0, "left"},
      {10, 0, 90, "ahead"},
      {0, 10, 90, "left"},
      {0, 10, -270, "left"},
      {-10, -10, 180, "ahead right"},
      {10, -10, 720, "behind right"},
  };
  for (const Case& c : cases) EXPECT_EQ(WayOf(c.dx, c.dz, c.yaw), c.way) << c.dx << ", " << c.dz << " at " << c.yaw;
}

class SoundCaptionsPlay : public testing::Test {
 protected:
  void SetUp() override {
    // Only the captions matter here; the parts are the least a clip may be.
    const char* described = R"({"clips": {
      "enemy shot": {"caption": "shot", "placed": true, "length": 0.5, "parts": [{"kind": "noise"}]},
      "ten seconds": {"caption": "ten seconds left", "length": 0.5, "parts": [{"kind": "tone"}]},
      "click": {"length": 0.1, "parts": [{"kind": "tone"}]}}})";
    captions = std::make_unique<SoundCaptions>(content::SoundBank::Parse(described, "sounds.json"));
    auto& player = engine.CreateObject("Player");
    player.AddComponent<fps::Player>();
    // Facing east (+x): a guard to the south-east stands behind on the right.
    player.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    guard = &engine.CreateObject("Guard").AddComponent<engine::AudioSource>();
    guard->transform().SetPosition({-20, 0, -20});
    controller = &engine.CreateObject("Controller").AddComponent<engine::AudioSource>();
    controller->transform().SetPosition({50, 0, 50});
  }

  void Frame() {
    engine.Frame(1.0f / 60.0f);
    captions->Update(engine);
  }

  engine::Engine engine;
  std::unique_ptr<SoundCaptions> captions;
  engine::AudioSource* guard = nullptr;
  engine::AudioSource* controller = nullptr;
};

TEST_F(SoundCaptionsPlay, ACaptionedSoundIsSaidWithItsWayOnceForAFewSeconds) {
  Frame();
  guard->PlayOneShot(content::SoundBank::Parse(R"({"clips": {"x": {"length": 1, "parts": [{"kind": "tone"}]}}})",
                                               "s")
                         ->Clip("x"));  // a clip no caption covers: nothing said
  controller->PlayOneShot(engine::MakeClip("click", 0.1f));
  Frame();
  EXPECT_TRUE(captions->Shown(engine.time().unscaledTime).empty());

  const auto shot = engine::MakeClip("enemy shot", 0.5f);
  guard->PlayOneShot(shot);
  // A sound that belongs to no place (the clock's warning) says no way, wherever its source is.
  controller->PlayOneShot(engine::MakeClip("ten seconds", 0.5f));
  Frame();
  EXPECT_EQ(captions->Shown(engine.time().unscaledTime),
            (std::vector<std::string>{"shot, behind right", "ten seconds left"}));

  // The same shot heard at once from the player's own rig too (as a blast is) is said once.
  for (int i = 0; i < 10; ++i) Frame();
  guard->PlayOneShot(shot);
  controller->transform().SetPosition({0.5f, 0, 0});
  controller->PlayOneShot(shot);
  Frame();
  EXPECT_EQ(captions->Shown(engine.time().unscaledTime),
            (std::vector<std::string>{"ten seconds left", "shot, behind right"}));
  controller->transform().SetPosition({50, 0, 50});

  // The guard fires again a second later: his caption is freshened, not doubled, and comes last.
  for (int i = 0; i < 60; ++i) Frame();
  guard->PlayOneShot(shot);
  Frame();
  EXPECT_EQ(captions->Shown(engine.time().unscaledTime),
            (std::vector<std::string>{"ten seconds left", "shot, behind right"}));

  // Three seconds on, only the later shot is still said; a little after, nothing.
  for (int i = 0; i < 125; ++i) Frame();
  EXPECT_EQ(captions->Shown(engine.time().unscaledTime), (std::vector<std::string>{"shot, behind right"}));
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(captions->Shown(engine.time().unscaledTime).empty());
}

}  // namespace
}  // namespace app
