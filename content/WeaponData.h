#pragma once
// The authored weapons (content/data/weapons.json): the only place their names and play
// values live. A weapon with stat bars on the weapon screen takes its play values from them
// (PlayValuesFromBars); the weapon without bars states its values itself.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The weapon screen's five bars, each 0 to 1; a longer bar plays better.
struct StatBars {
  float damage = 0, accuracy = 0, fireRate = 0, range = 0, ammo = 0;
};

struct WeaponPlay {
  float damage = 50;        // hit points a body shot takes
  float spreadDegrees = 0;  // widest angle a round strays from the aim
  float fireInterval = 1;   // seconds of game time between shots
  float range = 200;        // metres
  int magazine = 5;         // rounds
};

// How its round flies (platform/fps/Ballistics.h) and where its scope is zeroed.
struct WeaponBallistics {
  float muzzleVelocity = 850;  // m/s, above 0
  float drag = 0.0009f;        // 1/m, 0 or more
  float zero = 100;            // metres, within the weapon's range
  float sway = 1;              // mils the aim drifts at x1 standing still (0 to 20)
  float scope = 4;             // the scope's power at its closest zoom (1 to 40)
  float recoil = 1.5f;         // degrees a shot kicks the view up (0 to 30)
};

struct WeaponData {
  std::string name;
  std::string info;  // the weapon screen's line about it
  std::optional<StatBars> bars;
  WeaponPlay play;
  WeaponBallistics ballistics;
  int reserve = 0;          // rounds carried besides the magazine at the start of a mission
  float reloadTime = 1.5f;  // seconds of game time
  float reportRange = 250;  // metres at which guards hear its shot; a suppressor keeps it short
  bool sniperRifle = false;
};

struct WeaponsData {
  std::vector<WeaponData> weapons;  // by catalogue weapon index
  float headMultiplier = 2;         // a guard's head takes this many times a body shot
};

WeaponPlay PlayValuesFromBars(const StatBars& bars);

// Throws ContentError (profile/ContentError.h) naming the file, the field and the fault.
WeaponsData LoadWeapons(const std::filesystem::path& file);
WeaponsData ParseWeapons(std::string_view json, const std::string& fileName);

}  // namespace content
