// The cut-scene path: steady travel, and an end report every time the end is passed.

#include <cmath>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/kits/CameraPathFollower.h"

namespace {

// Steps an engine in fixed frames while a camera follows a list of points, and counts end reports
// through a listener added by the fixture. Each test fills in the path before calling Run, then
// compares position and count with speed times time. A step of 1/64 s is exact in binary, so
// summed frames do not drift.
constexpr float kStep = 1.0f / 64.0f;

class PathTest : public testing::Test {
 protected:
  engine::Engine engine;
  engine::GameObject& camera = engine.CreateObject("cut-scene camera");
  kits::CameraPathFollower& path = camera.AddComponent<kits::CameraPathFollower>();
  int ends = 0;

  PathTest() {
    path.onPathEnd.AddListener([this] { ++ends; });
  }
  void Run(float seconds) {
    // Rounds to the nearest frame: 0.9 s is 57.6 steps and runs 58, where plain truncation would
    // run 57.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) engine.Frame(kStep);
  }
};

TEST_F(PathTest, RestartingPathReportsItsEndOnEveryPass) {
  path.points = {glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f)};
  path.speed = 5.0f;  // 2 s a pass
  Run(1.0f);
  EXPECT_NEAR(camera.transform().position().x, 5.0f, 1e-3f);
  Run(0.9f);
  EXPECT_EQ(ends, 0);
  // The runs add up to 64 + 58 + 13 = 135 frames, about 2.11 s, just past the 2 s end.
  Run(0.2f);
  EXPECT_EQ(ends, 1);
  EXPECT_LT(camera.transform().position().x, 1.0f);  // back at the start
  Run(2.0f);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(path.passes, 2);
}

TEST_F(PathTest, LoopingPathComesBackAlongItsClosingLeg) {
  path.wrapMode = kits::CameraPathFollower::WrapMode::Loop;
  path.points = {glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f)};
  path.speed = 5.0f;  // 20 m round, 4 s a pass
  Run(3.0f);
  // At 5 m/s, 3 s covers 15 m: 10 out and 5 back along the closing leg.
  EXPECT_NEAR(camera.transform().position().x, 5.0f, 1e-3f);
  EXPECT_EQ(ends, 0);
  Run(1.1f);
  EXPECT_EQ(ends, 1);
}

TEST_F(PathTest, APathWithNoLengthReportsItsEndOnce) {
  path.points = {glm::vec3(2.0f)};
  Run(1.0f);
  EXPECT_EQ(ends, 1);
}

TEST_F(PathTest, PausedGameTimeHoldsTheCamera) {
  path.points = {glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f)};
  engine::Time::SetTimeScale(0.0f);
  Run(5.0f);
  EXPECT_EQ(camera.transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(ends, 0);
}

}  // namespace
