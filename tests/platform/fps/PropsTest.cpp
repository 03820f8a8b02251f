// Props: breakables break, dropped props fall, pooled bullet holes and stuck arrows are released.

#include <gtest/gtest.h>

#include "FpsFixture.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Arrow.h"
#include "platform/fps/BreakableProp.h"
#include "platform/fps/BulletMark.h"
#include "platform/fps/DropOnHit.h"
#include "platform/fps/ObjectPool.h"
#include "platform/fps/WeaponEffects.h"

namespace {

using fps_testing::Arena;

// The prop keeps its default hit points, so the test relies on that default being more than 30 and
// no more than 90: the first hit must leave the crate standing, and three must break it. Any hit
// after the break must not raise the event again.
TEST_F(Arena, ABreakablePropBreaksOnceWhenItsHitPointsRunOut) {
  engine::GameObject& crate = engine.CreateObject("crate");
  auto& prop = crate.AddComponent<fps::BreakableProp>();
  int breaks = 0;
  prop.onBreak.AddListener([&] { ++breaks; });
  prop.ApplyDamage(30.0f);
  EXPECT_TRUE(crate.activeSelf());
  prop.ApplyDamage(30.0f);
  prop.ApplyDamage(30.0f);
  EXPECT_FALSE(crate.activeSelf());
  EXPECT_EQ(breaks, 1);
}

TEST_F(Arena, ADropOnHitPropFallsAtTheFirstHit) {
  engine::GameObject& lamp = engine.CreateObject("lamp");
  auto& body = lamp.AddComponent<engine::Rigidbody>();
  // A kinematic body is not moved by gravity, so the lamp hangs in place until the flag is
  // cleared. A single point of damage is enough for that, as this prop has no threshold to wear
  // down first.
  body.isKinematic = true;
  auto& drop = lamp.AddComponent<fps::DropOnHit>();
  drop.ApplyDamage(1.0f);
  EXPECT_TRUE(drop.dropped);
  EXPECT_FALSE(body.isKinematic);
}

TEST_F(Arena, BulletHolesComeFromThePoolStickToTheSurfaceAndGoBack) {
  fps::Player& player = SpawnPlayer();
  engine::GameObject& wall = engine.CreateObject("wall");
  // The hole becomes a child of the wall it marks, so it follows that surface if the wall moves.
  engine::GameObject* hole =
      player.weaponEffects->PlaceBulletHole(wall, glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0, 0, -1));
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->parent(), &wall);
  EXPECT_TRUE(hole->activeInHierarchy());

  // Going back takes two steps: the hole moves under the pool's own object and is switched off. If
  // it were only switched off, it would stay tied to the wall.
  hole->GetComponent<fps::BulletMark>()->ReturnToPool();
  EXPECT_EQ(hole->parent(), &player.weaponEffects->decalPool->gameObject());
  EXPECT_FALSE(hole->activeSelf());
}

// The setup is an arrow stuck in something: a child of its target, kinematic, with a trigger for a
// collider. Release has to undo all three, because an arrow still parented would follow the
// target, one still kinematic would hang in the air, and one still a trigger would pass through
// the ground.
TEST_F(Arena, AReleasedArrowFallsFreeAsAUsableObject) {
  engine::GameObject& target = engine.CreateObject("target");
  engine::GameObject& shaft = target.CreateChild("arrow");
  auto& body = shaft.AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  auto& box = shaft.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  auto& arrow = shaft.AddComponent<fps::Arrow>();
  arrow.Release();
  EXPECT_EQ(shaft.parent(), nullptr);
  EXPECT_FALSE(body.isKinematic);
  EXPECT_FALSE(box.isTrigger);
  EXPECT_EQ(shaft.tag, "Usable");
  EXPECT_TRUE(arrow.falling);
}

TEST_F(Arena, ExplosionEffectsAreFoundThroughTheMainCameraAndRecorded) {
  fps::Player& player = SpawnPlayer();
  // The lookup is given neither player nor engine, so comparing pointers shows that it reaches the
  // very component the spawned player holds, not another instance.
  fps::WeaponEffects* effects = fps::FindWeaponEffects();
  ASSERT_EQ(effects, player.weaponEffects.get());
  effects->PlayExplosionEffect(glm::vec3(1.0f, 0.0f, 2.0f));
  // One call records exactly one entry, and the assertion stops the test before an empty list
  // could be indexed.
  ASSERT_EQ(effects->explosions.size(), 1u);
  EXPECT_EQ(effects->explosions[0], glm::vec3(1.0f, 0.0f, 2.0f));
}

}  // namespace
