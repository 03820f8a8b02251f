// The player walks at its speed, and trigger volumes see it arrive.

#include <gtest/gtest.h>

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
