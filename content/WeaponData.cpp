#include "content/WeaponData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "content/ContentReader.h"
#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"

namespace content {
namespace {

using nlohmann::json;

constexpr int kMostWeapons = 64;

using Reader = ContentReader;

StatBars ReadBars(const Reader& r, const json& b, const std::string& at) {
  if (!b.is_object()) r.Fail(at, "must be an object");
  const std::string c = at + ".";
  StatBars bars;
  bars.damage = r.Number(r.Member(b, c, "damage"), c + "damage", 0, 1);
  bars.accuracy = r.Number(r.Member(b, c, "accuracy"), c + "accuracy", 0, 1);
  bars.fireRate = r.Number(r.Member(b, c, "fireRate"), c + "fireRate", 0, 1);
  bars.range = r.Number(r.Member(b, c, "range"), c + "range", 0, 1);
  bars.ammo = r.Number(r.Member(b, c, "ammo"), c + "ammo", 0, 1);
  return bars;
}

WeaponPlay ReadPlay(const Reader& r, const json& p, const std::string& at) {
  if (!p.is_object()) r.Fail(at, "must be an object");
  const std::string c = at + ".";
  WeaponPlay play;
  play.damage = r.Number(r.Member(p, c, "damage"), c + "damage", 0, 100000, true);
  play.spreadDegrees = r.Number(r.Member(p, c, "spreadDegrees"), c + "spreadDegrees", 0, 45);
  play.fireInterval = r.Number(r.Member(p, c, "fireInterval"), c + "fireInterval", 0, 60, true);
  play.range = r.Number(r.Member(p, c, "range"), c + "range", 0, 100000, true);
  play.magazine = r.Whole(r.Member(p, c, "magazine"), c + "magazine", 1, 1000);
  return play;
}

WeaponData ReadWeapon(const Reader& r, const json& w, const std::string& at) {
  if (!w.is_object()) r.Fail(at, "must be an object");
  const std::string c = at + ".";
  WeaponData weapon;
  weapon.name = r.Text(r.Member(w, c, "name"), c + "name", AuthoredText::Name);
  weapon.info = r.Text(r.Member(w, c, "info"), c + "info", AuthoredText::Message);
  const bool hasBars = w.contains("bars"), hasPlay = w.contains("play");
  // One source of play values per weapon, so a bar and its value can never disagree.
  if (hasBars == hasPlay) r.Fail(at, "must give either stat bars or play values, not both or neither");
  if (hasBars) {
    weapon.bars = ReadBars(r, w.at("bars"), c + "bars");
    weapon.play = PlayValuesFromBars(*weapon.bars);
  } else {
    weapon.play = ReadPlay(r, w.at("play"), c + "play");
  }
  weapon.ballistics.muzzleVelocity = r.Number(r.Member(w, c, "muzzleVelocity"), c + "muzzleVelocity", 0, 3000, true);
  weapon.ballistics.drag = r.Number(r.Member(w, c, "drag"), c + "drag", 0, 0.1);
  weapon.ballistics.zero = r.Number(r.Member(w, c, "zero"), c + "zero", 10, weapon.play.range);
  weapon.ballistics.sway = r.Number(r.Member(w, c, "sway"), c + "sway", 0, 20);
  weapon.ballistics.scope = r.Number(r.Member(w, c, "scope"), c + "scope", 1, 40);
  weapon.ballistics.recoil = r.Number(r.Member(w, c, "recoil"), c + "recoil", 0, 30);
  weapon.reserve = r.Whole(r.Member(w, c, "reserve"), c + "reserve", 0, 100000);
  weapon.reloadTime = r.Number(r.Member(w, c, "reloadTime"), c + "reloadTime", 0, 60);
  if (w.contains("reportRange")) weapon.reportRange = r.Number(w.at("reportRange"), c + "reportRange", 1, 5000);
  weapon.sniperRifle = r.Bool(r.Member(w, c, "sniperRifle"), c + "sniperRifle");
  return weapon;
}

}  // namespace

// Stat bars to play values, the one place they are related. Each is a straight line in its
// bar, so a longer bar always plays better: more damage, less spread, a shorter interval,
// more range, a deeper magazine. The shortest range (bar 0) still reaches 400 m, and every
// rifle on the bars the farthest guard of the stories, about 500 m off.
WeaponPlay PlayValuesFromBars(const StatBars& bars) {
  WeaponPlay play;
  play.damage = 30.0f + 70.0f * bars.damage;                             // 30 to 100 hit points
  play.spreadDegrees = 0.1f * (1.0f - bars.accuracy);                    // 0.1 degrees (0.26 m at 150 m) to none
  play.fireInterval = 1.5f - 1.2f * bars.fireRate;                       // 1.5 s to 0.3 s
  play.range = 400.0f + 500.0f * bars.range;                             // 400 m to 900 m
  play.magazine = 3 + static_cast<int>(std::lround(12.0f * bars.ammo));  // 3 to 15 rounds
  return play;
}

WeaponsData ParseWeapons(std::string_view text, const std::string& fileName) {
  Reader r(fileName);
  const json root = ParseAuthoredJson(text, fileName);
  if (!root.is_object()) r.Fail("", "must hold an object");
  WeaponsData data;
  data.headMultiplier = r.Number(r.Member(root, "", "headMultiplier"), "headMultiplier", 1, 100);
  const json& list = r.Member(root, "", "weapons");
  if (!list.is_array() || list.empty()) r.Fail("weapons", "must be a list of at least one weapon");
  if (list.size() > static_cast<size_t>(kMostWeapons))
    r.Fail("weapons", "must hold at most " + std::to_string(kMostWeapons) + " weapons");
  for (size_t i = 0; i < list.size(); ++i)
    data.weapons.push_back(ReadWeapon(r, list[i], "weapons[" + std::to_string(i) + "]"));
  return data;
}

WeaponsData LoadWeapons(const std::filesystem::path& file) {
  return ParseWeapons(ReadAuthoredFile(file, AuthoredKind::Data), file.string());
}

}  // namespace content
