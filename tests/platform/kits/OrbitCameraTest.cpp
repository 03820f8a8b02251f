// The preview camera keeps facing its look target and turns about it when dragged.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/Engine.h"
#include "platform/kits/OrbitCamera.h"

using engine::Engine;
using engine::GameObject;
using kits::OrbitCamera;

namespace {

// Gives an orbit camera a model to look at, then drags, zooms or moves the model and checks where
// the camera ends up and which way it faces. The fixture's helpers read the live transforms, so
// each call gives the pose of that moment. Drags and zooms show in the orbit's own fields at once,
// but the camera's position is compared only after a frame has run.
constexpr float kStep = 1.0f / 60.0f;

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-3f)); }

class OrbitCameraTest : public testing::Test {
 protected:
  Engine engine;
  GameObject& model = engine.CreateObject("model");
  GameObject& cameraObject = engine.CreateObject("camera");
  OrbitCamera& orbit = cameraObject.AddComponent<OrbitCamera>();

  void SetUp() override {
    model.transform().SetPosition({1.0f, 1.0f, 0.0f});
    cameraObject.transform().SetPosition({1.0f, 1.0f, -4.0f});  // 4 m in front of the model
  }
  glm::vec3 CameraAt() const { return cameraObject.transform().position(); }
  glm::vec3 LookDirection() const { return cameraObject.transform().forward(); }
  glm::vec3 ToModel() const { return glm::normalize(model.transform().position() - CameraAt()); }
};

TEST_F(OrbitCameraTest, SettingTheTargetKeepsThePoseAndFacesIt) {
  cameraObject.transform().SetPosition({4.0f, 5.0f, -3.0f});
  orbit.SetTarget(model);
  EXPECT_TRUE(Near(CameraAt(), {4.0f, 5.0f, -3.0f}));
  // The camera is 3, 4 and 3 m from the model along the axes, so the distance is the root of 34,
  // about 5.83.
  EXPECT_NEAR(orbit.distance, glm::length(glm::vec3(3.0f, 4.0f, -3.0f)), 1e-4f);
  EXPECT_TRUE(Near(LookDirection(), ToModel()));
  // The product keeps only the height of the right vector; zero means that the camera does not
  // roll.
  EXPECT_TRUE(Near(cameraObject.transform().right() * glm::vec3(0, 1, 0), glm::vec3(0.0f)))
      << "the horizon stays level";
}

TEST_F(OrbitCameraTest, DraggingTurnsAboutTheTargetAtTheSameDistance) {
  orbit.SetTarget(model);
  orbit.Orbit(90.0f, 0.0f);
  engine.Frame(kStep);
  // The offset from the model turns from (0, 0, -4) to (-4, 0, 0), and adding the model's (1, 1,
  // 0) gives this point.
  EXPECT_TRUE(Near(CameraAt(), {-3.0f, 1.0f, 0.0f})) << "a quarter turn round from the front";
  EXPECT_TRUE(Near(LookDirection(), ToModel()));

  // Far beyond either limit, so the pitch must stop exactly at its bound; the zooms below do the
  // same for the distance.
  orbit.Orbit(0.0f, 500.0f);
  EXPECT_FLOAT_EQ(orbit.pitch, orbit.maxPitch);
  orbit.Orbit(0.0f, -500.0f);
  EXPECT_FLOAT_EQ(orbit.pitch, orbit.minPitch);
  orbit.Zoom(100.0f);
  EXPECT_FLOAT_EQ(orbit.distance, orbit.minDistance);
  orbit.Zoom(-100.0f);
  EXPECT_FLOAT_EQ(orbit.distance, orbit.maxDistance);
  engine.Frame(kStep);
  EXPECT_NEAR(glm::length(model.transform().position() - CameraAt()), orbit.maxDistance, 1e-3f);
  EXPECT_TRUE(Near(LookDirection(), ToModel()));
}

TEST_F(OrbitCameraTest, FollowsAMovingTargetAndRestsWithoutOne) {
  orbit.SetTarget(model);
  model.transform().SetPosition({1.0f, 1.0f, 10.0f});
  engine.Frame(kStep);
  EXPECT_TRUE(Near(CameraAt(), {1.0f, 1.0f, 6.0f}));

  engine.Destroy(model);
  engine.Frame(kStep);
  // Taken after the frame that follows the destruction, so only a move caused by the later drag
  // could make the poses differ.
  const glm::vec3 before = CameraAt();
  orbit.Orbit(45.0f, 10.0f);
  engine.Frame(kStep);
  EXPECT_FALSE(orbit.target);
  EXPECT_TRUE(Near(CameraAt(), before)) << "nothing to orbit once the target is gone";
}

}  // namespace
