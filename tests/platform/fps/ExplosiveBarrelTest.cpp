// A barrel's blast hurts what is near, not what is far, sets other barrels off and removes itself.

#include <gtest/gtest.h>

#include "FpsFixture.h"
#include "platform/engine/Physics.h"
#include "platform/fps/BreakableProp.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/ExplosiveProp.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/WeaponEffects.h"

namespace {

using fps_testing::Arena;

// Sets barrels off by damaging them and reads what the blast did to everything around. Each barrel
// placed here deals 40, so a character at 100 is left with 60 after one blast and 20 after two.
// Enemies get only their damage receiver switched on: they can be hurt, but they do not walk off
// or attack while distances are being tested. The blast does its harm inside the ApplyDamage call
// that triggers it, so results are read without running another frame.
class Barrels : public Arena {
 protected:
  fps::ExplosiveProp& PlaceBarrel(glm::vec3 at, bool awake = true) {
    engine::GameObject& barrel = engine.CreateObject("barrel");
    barrel.transform().SetPosition(at);
    barrel.AddComponent<engine::BoxCollider>();
    auto& prop = barrel.AddComponent<fps::ExplosiveProp>();
    prop.explosionDamage = 40.0f;
    prop.SetEnabled(awake);
    return prop;
  }
  fps::CharacterDamageReceiver& PlaceAwakeEnemy(glm::vec3 at) {
    auto& receiver = *SpawnEnemy(at).GetComponent<fps::CharacterDamageReceiver>();
    receiver.SetEnabled(true);
    return receiver;
  }
};

TEST_F(Barrels, ABlastHurtsWhatIsNearLeavesWhatIsFarAndRemovesTheBarrel) {
  fps::Player& player = SpawnPlayer(glm::vec3(0.0f, 0.0f, 4.0f));
  fps::ExplosiveProp& barrel = PlaceBarrel(glm::vec3(0.0f));
  fps::CharacterDamageReceiver& near = PlaceAwakeEnemy(glm::vec3(3.0f, 0.0f, 0.0f));
  fps::CharacterDamageReceiver& far = PlaceAwakeEnemy(glm::vec3(20.0f, 0.0f, 0.0f));
  engine::GameObject& crate = engine.CreateObject("crate");
  crate.transform().SetPosition(glm::vec3(-2.0f, 0.0f, 0.0f));
  crate.AddComponent<engine::BoxCollider>();
  auto& breakable = crate.AddComponent<fps::BreakableProp>();
  engine.Frame(fps_testing::kStep);

  engine::Ref<engine::GameObject> barrelObject(barrel.gameObject());
  // Damage adds up: 10 leaves the barrel whole, and 25 more, 35 in total, sets it off.
  barrel.ApplyDamage(10.0f);
  EXPECT_FALSE(barrel.exploded);
  barrel.ApplyDamage(25.0f);
  EXPECT_TRUE(barrel.exploded);

  EXPECT_FLOAT_EQ(near.hitPoints, 60.0f);
  EXPECT_FLOAT_EQ(far.hitPoints, 100.0f);
  // The player at 4 m loses the same 40 as the enemy at 3 m, so the damage does not fall off
  // between those distances.
  EXPECT_FLOAT_EQ(player.vitals->hitPoints, 60.0f);
  EXPECT_FLOAT_EQ(breakable.hitPoints, 10.0f);
  ASSERT_EQ(player.weaponEffects->explosions.size(), 1u);
  EXPECT_EQ(player.weaponEffects->explosions[0], glm::vec3(0.0f));

  // The barrel is still readable straight after exploding; its object is gone once the next frame
  // has run.
  engine.Frame(fps_testing::kStep);
  EXPECT_FALSE(barrelObject);
}

TEST_F(Barrels, OneBarrelSetsAnotherOffAndEachHurtsOnce) {
  SpawnPlayer(glm::vec3(0.0f, 0.0f, 50.0f));
  fps::ExplosiveProp& first = PlaceBarrel(glm::vec3(0.0f));
  fps::ExplosiveProp& second = PlaceBarrel(glm::vec3(4.0f, 0.0f, 0.0f));
  second.hitPoints = 30.0f;  // the first blast's 40 is enough
  fps::CharacterDamageReceiver& between = PlaceAwakeEnemy(glm::vec3(2.0f, 0.0f, 0.0f));
  engine.Frame(fps_testing::kStep);

  first.ApplyDamage(100.0f);
  // No frame has run since the first barrel was hit, so the chain completes within that one call.
  EXPECT_TRUE(second.exploded);
  // The second blast also reaches the first barrel. If that one went off again, the enemy between
  // them would take a third 40 and fall below 20.
  EXPECT_FLOAT_EQ(between.hitPoints, 20.0f);  // 40 from each blast
}

TEST_F(Barrels, ASleepingBarrelTakesNoDamage) {
  // Placed with its component disabled, so even damage of 1000 must leave it whole.
  fps::ExplosiveProp& barrel = PlaceBarrel(glm::vec3(0.0f), false);
  engine.Frame(fps_testing::kStep);
  barrel.ApplyDamage(1000.0f);
  EXPECT_FALSE(barrel.exploded);
}

}  // namespace

namespace {

TEST_F(Barrels, AWallBetweenTheBlastAndAGuardTakesTheBlast) {
  fps::ExplosiveProp& barrel = PlaceBarrel(glm::vec3(0.0f, 0.5f, 0.0f));
  // Names the layer whose solids stop the blast; the wall has to be on it to shelter anyone.
  barrel.coverMask = engine::LayerBit(fps::kGeometryLayer);
  AddBox(glm::vec3(-2.0f, 0.0f, 0.0f), glm::vec3(0.4f, 3.0f, 6.0f));  // between the barrel and the west guard
  fps::CharacterDamageReceiver& sheltered = PlaceAwakeEnemy(glm::vec3(-4.0f, 0.0f, 0.0f));
  // Stands at the same 4 m as the sheltered one but on the open side, so the wall alone accounts
  // for the different outcome.
  fps::CharacterDamageReceiver& open = PlaceAwakeEnemy(glm::vec3(4.0f, 0.0f, 0.0f));
  engine.Frame(fps_testing::kStep);
  barrel.ApplyDamage(100.0f);
  EXPECT_TRUE(barrel.exploded);
  EXPECT_FLOAT_EQ(sheltered.hitPoints, 100.0f);
  EXPECT_FLOAT_EQ(open.hitPoints, 60.0f);
}

}  // namespace
