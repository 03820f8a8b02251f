// The player walks at its speed, and trigger volumes see it arrive; walls stop it, low
// ledges and ramps carry it up, and crouching lowers its eye.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "FpsFixture.h"
#include "platform/engine/Physics.h"
#include "platform/fps/PlayerMovement.h"

namespace {

using fps_testing::Arena;

class Doorway final : public engine::Component {
 public:
  std::vector<std::string> entered;  // tags, in order

 protected:
  void OnTriggerEnter(const engine::TriggerContact& contact) override { entered.push_back(contact.tag); }
};

TEST_F(Arena, ThePlayerWalksAtItsSpeedAndStopsAtThePoint) {
  fps::Player& player = SpawnPlayer();
  player.movement->WalkTo(glm::vec3(0.0f, 0.0f, 10.0f));
  Run(1.0f);
  EXPECT_NEAR(player.transform().position().z, 4.0f, 1e-3f);
  Run(3.0f);
  EXPECT_EQ(player.transform().position(), glm::vec3(0.0f, 0.0f, 10.0f));
  EXPECT_FALSE(player.movement->walking());
}

TEST_F(Arena, ATriggerVolumeSeesThePlayerWalkIn) {
  fps::Player& player = SpawnPlayer();
  engine::GameObject& door = engine.CreateObject("door");
  door.transform().SetPosition(glm::vec3(0.0f, 0.0f, 8.0f));
  auto& volume = door.AddComponent<engine::SphereCollider>();
  volume.radius = 1.0f;
  volume.isTrigger = true;
  auto& doorway = door.AddComponent<Doorway>();
  Run(0.5f);
  EXPECT_TRUE(doorway.entered.empty());

  player.movement->WalkTo(glm::vec3(0.0f, 0.0f, 8.0f));
  Run(3.0f);
  ASSERT_EQ(doorway.entered.size(), 1u);
  EXPECT_EQ(doorway.entered[0], "Player");
}

}  // namespace

namespace {

class Ground : public Arena {
 protected:
  void SetUp() override { AddGround(); }

  // Holds the forward key for `seconds`, as a player would: one walking step a frame.
  void HoldForward(fps::Player& player, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / fps_testing::kStep));
    for (int i = 0; i < frames; ++i) {
      player.movement->MoveBy(glm::vec3(0.0f, 0.0f, player.movement->StepLength(fps_testing::kStep)));
      engine.Frame(fps_testing::kStep);
    }
  }
};

TEST_F(Ground, LedgesUpToHalfAMetreAreWalkedOntoAndHigherOnesStopThePlayer) {
  struct Case {
    float ledge;  // metres high, 3 m ahead
    bool climbed;
  };
  for (const Case c : {Case{0.3f, true}, Case{0.5f, true}, Case{0.6f, false}, Case{2.5f, false}}) {
    SCOPED_TRACE(c.ledge);
    engine::GameObject& ledge = AddBox(glm::vec3(0.0f, 0.0f, 8.0f), glm::vec3(4.0f, c.ledge, 10.0f));
    fps::Player& player = SpawnPlayer();
    HoldForward(player, 2.0f);  // 8 m of walking
    const glm::vec3 at = player.transform().position();
    if (c.climbed) {
      EXPECT_NEAR(at.y, c.ledge, 1e-3f);
      EXPECT_NEAR(at.z, 8.0f, 1e-3f);
    } else {
      EXPECT_NEAR(at.y, 0.0f, 1e-3f);
      EXPECT_LT(at.z, 3.0f);  // stopped at the face
      EXPECT_GT(at.z, 2.0f);
    }
    engine.Destroy(player.gameObject());
    engine.Destroy(ledge);
    engine.Frame(fps_testing::kStep);
  }
}

TEST_F(Ground, AWallMakesTheWalkSlideAlongItAndAWalkIntoItStops) {
  AddBox(glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(20.0f, 3.0f, 0.3f));  // a thin wall across the way
  fps::Player& player = SpawnPlayer();
  for (int i = 0; i < 64; ++i) {
    player.movement->MoveBy(glm::vec3(0.05f, 0.0f, 0.05f));  // diagonally into the wall
    engine.Frame(fps_testing::kStep);
  }
  const glm::vec3 at = player.transform().position();
  EXPECT_LT(at.z, 3.0f);
  EXPECT_NEAR(at.x, 3.2f, 1e-3f);  // the sideways part carried on

  player.movement->WalkTo(glm::vec3(0.0f, 0.0f, 10.0f));
  Run(4.0f);
  EXPECT_LT(player.transform().position().z, 3.0f);
  EXPECT_FALSE(player.movement->walking()) << "a blocked walk gives up";
}

TEST_F(Ground, ARampLeadsUpToAPerchAndWalkingOffItComesBackDown) {
  AddBox(glm::vec3(0.0f, 0.0f, 12.0f), glm::vec3(6.0f, 3.0f, 6.0f));  // a perch from z 9 to 15
  // A slab rising 3 m over the 6 m before the perch.
  engine::GameObject& ramp = engine.CreateObject("Ramp");
  ramp.layer = fps::kGeometryLayer;
  const float slope = std::atan2(3.0f, 6.0f);
  ramp.transform().SetRotation(glm::angleAxis(-slope, glm::vec3(1.0f, 0.0f, 0.0f)));
  ramp.transform().SetPosition(glm::vec3(0.0f, 1.5f, 6.0f) - ramp.transform().up() * 0.15f);
  ramp.AddComponent<engine::BoxCollider>().size = glm::vec3(2.0f, 0.3f, std::sqrt(45.0f));
  fps::Player& player = SpawnPlayer();
  HoldForward(player, 3.0f);  // 12 m: up the ramp and onto the perch
  EXPECT_NEAR(player.transform().position().y, 3.0f, 1e-3f);
  EXPECT_NEAR(player.transform().position().z, 12.0f, 1e-3f);
  HoldForward(player, 1.5f);  // off the far edge
  EXPECT_NEAR(player.transform().position().y, 0.0f, 1e-3f);
}

TEST_F(Ground, CrouchingLowersTheEyeAndSlowsTheWalk) {
  fps::Player& player = SpawnPlayer();
  const float standing = player.view->transform().position().y;
  player.movement->SetCrouched(true);
  EXPECT_TRUE(player.movement->crouched());
  EXPECT_NEAR(player.view->transform().position().y, standing - 0.6f, 1e-4f);
  HoldForward(player, 1.0f);
  EXPECT_NEAR(player.transform().position().z, 2.0f, 1e-3f);
  player.movement->SetCrouched(false);
  EXPECT_NEAR(player.view->transform().position().y, standing, 1e-4f);

  // Under a roof lower than a standing player, the player stays down.
  AddBox(glm::vec3(0.0f, 1.4f, 2.0f), glm::vec3(4.0f, 0.3f, 4.0f));
  player.movement->SetCrouched(true);
  player.movement->SetCrouched(false);
  EXPECT_TRUE(player.movement->crouched());
}

}  // namespace
