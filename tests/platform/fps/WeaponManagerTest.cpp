// The stored weapon decides the weapon in hand and the two carried; weapons read the quality.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "FpsFixture.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"

namespace {

using fps_testing::Arena;

// Sets stored values, spawns a player or a bare weapon in the shared arena, runs frames, and
// checks what the weapon manager and the weapons made of them. The cases below drive the test of
// the starting choice; the other tests cover selecting, switching, quality and reloading. The
// order matters: the store is filled before the player or weapon exists, and results are read
// after at least one frame. Stored indices count from 0 while list positions run one higher, so a
// stored 5 is expected at position 6.
struct WeaponCase {
  std::optional<int> stored;  // empty: nothing stored
  int inHand;                 // position in the weapon list
  std::vector<int> carried;   // positions
  bool logsFallback;
};

class WeaponChoice : public Arena, public testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponChoice, PutsTheStoredWeaponInHandAndCarriesTheRule) {
  const WeaponCase& c = GetParam();
  // With no stored value the key is not written at all, so that case tests the default and not a
  // stored 0, though both end at position 1.
  if (c.stored) engine.store().SetInt("CurrentlySelectedGun", *c.stored);
  fps::Player& player = SpawnPlayer(glm::vec3(0.0f), 6);  // weapons 0..5 at positions 1..6
  engine.Frame(fps_testing::kStep);

  fps::WeaponManager& manager = *player.weapons;
  EXPECT_EQ(manager.firstWeapon, c.inHand);
  EXPECT_EQ(manager.currentWeaponPosition, c.inHand);
  std::vector<int> carried;
  for (size_t i = 0; i < manager.carried.size(); ++i)
    if (manager.carried[i]) carried.push_back(static_cast<int>(i));
  EXPECT_THAT(carried, testing::UnorderedElementsAreArray(c.carried));
  // Checks every position, so a second weapon left active fails as surely as the right one left
  // inactive.
  for (size_t i = 0; i < manager.weaponOrder.size(); ++i)
    EXPECT_EQ(manager.weaponOrder[i]->activeSelf(), static_cast<int>(i) == c.inHand) << "position " << i;
  ASSERT_NE(manager.CurrentWeapon(), nullptr);
  EXPECT_EQ(manager.CurrentWeapon()->weaponIndex, c.inHand - 1);
  // Compared both ways: 6 and -1 lie outside the six weapons and must log, while valid or absent
  // values must not.
  EXPECT_EQ(engine.log().Contains("is not in the player's weapon list; starting with weapon 0"), c.logsFallback);
}

INSTANTIATE_TEST_SUITE_P(StoredIndex, WeaponChoice,
                         testing::Values(WeaponCase{0, 1, {1, 2}, false}, WeaponCase{1, 2, {1, 2}, false},
                                         WeaponCase{5, 6, {1, 6}, false}, WeaponCase{std::nullopt, 1, {1, 2}, false},
                                         WeaponCase{6, 1, {1, 2}, true}, WeaponCase{-1, 1, {1, 2}, true}),
                         testing_support::CaseNumber());

TEST_F(Arena, OnlyCarriedWeaponsCanBeTakenInHand) {
  engine.store().SetInt("CurrentlySelectedGun", 3);
  fps::Player& player = SpawnPlayer();
  engine.Frame(fps_testing::kStep);
  fps::WeaponManager& manager = *player.weapons;
  // A stored 3 puts position 4 in hand with position 1 as the other carried weapon, so position 2
  // is refused and the hand stays as it was.
  EXPECT_FALSE(manager.SelectWeapon(2));
  EXPECT_EQ(manager.currentWeaponPosition, 4);
  EXPECT_TRUE(manager.SelectWeapon(1));
  EXPECT_TRUE(manager.weaponOrder[1]->activeSelf());
  EXPECT_FALSE(manager.weaponOrder[4]->activeSelf());
}

TEST_F(Arena, WeaponsSmokeAndEjectShellsOnlyAtHighQuality) {
  for (int quality : {0, 3, 5}) {
    engine.store().SetInt("Quality", quality);
    // Each quality gets a new weapon, made after the setting is stored, so no flag can carry over
    // from the round before.
    engine::GameObject& gun = engine.CreateObject("gun");
    fps::Weapon& weapon = gun.AddComponent<fps::Weapon>();
    engine.Frame(fps_testing::kStep);
    EXPECT_EQ(weapon.useBarrelSmoke, quality == 5) << quality;
    EXPECT_EQ(weapon.useMuzzleSmoke, quality == 5) << quality;
    EXPECT_EQ(weapon.ejectShells, quality == 5) << quality;
  }
}

}  // namespace

namespace {

using fps_testing::Arena;

TEST_F(Arena, SwitchingTogglesBetweenTheTwoCarriedWeapons) {
  engine.store().SetInt("CurrentlySelectedGun", 3);
  fps::WeaponManager& manager = *SpawnPlayer(glm::vec3(0.0f), 6).weapons;
  engine.Frame(fps_testing::kStep);
  EXPECT_EQ(manager.SecondWeapon(), 1);
  // Starting from position 4, three switches must give 1, 4 and 1, which shows a toggle and not a
  // walk through the list.
  for (int expected : {1, 4, 1}) {
    EXPECT_TRUE(manager.SwitchWeapon());
    EXPECT_EQ(manager.currentWeaponPosition, expected);
  }
}

TEST_F(Arena, AReloadTakesItsTimeFromTheReserveAndStopsWhenTheWeaponIsPutAway) {
  fps::Player& player = SpawnPlayer();
  engine.Frame(fps_testing::kStep);
  fps::Weapon& weapon = *player.weapons->CurrentWeapon();
  weapon.magazineSize = 5;
  weapon.ammo = 2;
  weapon.reserveAmmo = 10;
  weapon.reloadTime = 1.0f;

  weapon.Reload();
  EXPECT_FALSE(weapon.Fire().fired());  // no shot while reloading
  // Half a second is short of the 1 s reload; the next 0.6 s passes it, and the three missing
  // rounds leave the reserve at 10 - 3 = 7.
  Run(0.5f);
  EXPECT_EQ(weapon.ammo, 2);
  Run(0.6f);
  EXPECT_EQ(weapon.ammo, 5);
  EXPECT_EQ(weapon.reserveAmmo, 7);

  weapon.ammo = 1;
  weapon.Reload();
  player.weapons->SwitchWeapon();  // put away mid-reload
  // Twice the reload time, so a reload that kept running while the weapon was away would have
  // filled the magazine.
  Run(2.0f);
  player.weapons->SwitchWeapon();
  EXPECT_EQ(weapon.ammo, 1);
  EXPECT_FALSE(weapon.reloading());

  weapon.ammo = 0;
  weapon.reserveAmmo = 3;
  Run(1.1f);  // an empty magazine refills by itself, as far as the reserve goes
  EXPECT_EQ(weapon.ammo, 3);
  EXPECT_EQ(weapon.reserveAmmo, 0);
  weapon.Reload();
  EXPECT_FALSE(weapon.reloading());  // nothing left to load
}

}  // namespace
