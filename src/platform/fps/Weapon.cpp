/*
 * Turns a pull of the trigger into a launched round and keeps the magazine, the reserve and the
 * timers behind it. Fire spends the ammo and makes the noise first, then builds the direction from
 * the drifted crosshair, the random stray and the zero's elevation, and hands it to the rig's
 * RoundsInFlight. Shots and reloads are timed by end times on the game clock, which readyToFire
 * and Update compare with now.
 */
#include "platform/fps/Weapon.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/fps/Player.h"
#include "platform/fps/RoundsInFlight.h"
#include "platform/fps/Squad.h"
#include "platform/fps/Sway.h"

namespace fps {

namespace {
constexpr int kHighQuality = 5;

// The aim turned by a random angle within the spread cone, evenly over the cone's disc.
glm::vec3 Stray(const glm::vec3& aim, const glm::vec3& up, float spreadDegrees, engine::Random& random) {
  if (!(spreadDegrees > 0.0f)) return aim;
  // A disc's area grows with the square of its radius, so the square root keeps rounds from
  // crowding the centre: a value of 0.25 gives half the radius, and the inner half gets a quarter
  // of the rounds, as its area does.
  const float radius = std::sqrt(random.Value()) * glm::radians(spreadDegrees);
  const float around = random.Range(0.0f, 2.0f * glm::pi<float>());
  const glm::vec3 side = glm::normalize(glm::cross(aim, up));
  const glm::vec3 lift = glm::cross(side, aim);
  return glm::normalize(aim + (side * std::cos(around) + lift * std::sin(around)) * std::tan(radius));
}
}  // namespace

void Weapon::Start() {
  const bool high = engine().store().GetInt(qualityKey).value_or(0) == kHighQuality;
  useBarrelSmoke = high;
  useMuzzleSmoke = high;
  ejectShells = high;
}

void Weapon::Update() {
  if (reloading_ && engine().time().time >= reloadDone_) FinishReload();
  // Catches an empty magazine that Fire could not start refilling, such as one whose reserve was
  // resupplied later, or whose reload was dropped when the weapon was put away.
  if (!reloading_ && ammo <= 0 && reserveAmmo > 0) Reload();
}

// No rounds are lost by this: they leave the reserve in FinishReload, not when the reload starts.
void Weapon::OnDisable() { reloading_ = false; }

Player* Weapon::Owner() const { return GetComponentInParent<Player>(); }

bool Weapon::readyToFire() const { return ammo > 0 && !reloading_ && engine().time().time >= nextShotTime_; }

float Weapon::ChamberingLeft() const {
  if (!(fireInterval > 0.0f)) return 0.0f;
  const double left = nextShotTime_ - engine().time().time;
  // With 0.2 s left of a 0.5 s interval this is 0.4. The cap matters if `fireInterval` is
  // shortened while a shot is still being waited out.
  return left > 0.0 ? std::min(1.0f, static_cast<float>(left / fireInterval)) : 0.0f;
}

float Weapon::ZeroElevation() const {
  const BallisticProfile now = Profile();
  // The ballistic fields are public and may change at any time, so the kept elevation is checked
  // against all three and solved again only when one differs.
  if (now.muzzleVelocity != zeroedFor_.muzzleVelocity || now.drag != zeroedFor_.drag ||
      now.zeroRange != zeroedFor_.zeroRange) {
    zeroElevation_ = fps::ZeroElevation(now);
    zeroedFor_ = now;
  }
  return zeroElevation_;
}

FireReport Weapon::Fire() {
  FireReport report;
  if (!readyToFire()) {
    // Reloading is tested before Empty, since a weapon that ran dry is usually both.
    report.outcome = reloading_  ? TriggerOutcome::Reloading
                     : ammo <= 0 ? TriggerOutcome::Empty
                                 : TriggerOutcome::NotReady;
    return report;
  }
  Player* player = Owner();
  engine::GameObject* eye = player && player->view ? player->view.get() : &gameObject();
  --ammo;
  ++shotsFired;
  nextShotTime_ = engine().time().time + fireInterval;
  report.outcome = TriggerOutcome::Fired;
  if (player) ++player->shots.fired;  // what it hit is tallied when it lands
  MakeNoise(engine(), NoiseKind::Shot, eye->transform().position(), reportRange);  // guards within earshot hear it
  if (ejectShells) ++shellsEjected;
  if (ammo <= 0 && reserveAmmo > 0) Reload();

  const engine::Transform& sight = eye->transform();
  const glm::vec3 up = sight.rotation() * glm::vec3(0, 1, 0);
  // The round leaves where the drifting crosshair is now.
  const glm::vec3 crosshair =
      player && player->sway ? DriftedAim(sight.forward(), up, player->sway->OffsetMils()) : sight.forward();
  // Stray turns the aim away from the crosshair; the elevation is added after it, so the spread
  // cone is centred on the line of sight and not on the raised bore.
  const glm::vec3 aim = Stray(crosshair, up, spreadDegrees, engine().random());
  // The bore over the line of sight, in the plane of the sight's up.
  const glm::vec3 lift = glm::normalize(up - glm::dot(up, aim) * aim);
  const float elevation = ZeroElevation();
  RoundLaunch launch;
  launch.origin = sight.position();
  launch.velocity = muzzleVelocity * glm::normalize(aim * std::cos(elevation) + lift * std::sin(elevation));
  launch.sightForward = crosshair;
  launch.sightUp = up;
  // Measured along the crosshair, without stray or elevation. When nothing is hit within `range`,
  // `aimDistance` keeps its default.
  if (engine::RaycastHit onAim;
      engine().physics().Raycast(launch.origin, crosshair, onAim, range, shotMask, engine::QueryTriggers::Ignore))
    launch.aimDistance = onAim.distance;
  launch.drag = drag;
  launch.range = range;
  launch.damage = damage;
  launch.bodyForce = bodyForce;
  launch.mask = shotMask;
  launch.weaponIndex = weaponIndex;
  if (player) launch.shooter = player->gameObject();
  // Without a RoundsInFlight the shot still costs its round and makes its noise, but nothing is
  // launched and `report.round` stays as it was.
  RoundsInFlight* rounds = player && player->rounds ? player->rounds.get() : GetComponentInParent<RoundsInFlight>();
  if (rounds) report.round = rounds->Launch(launch);
  return report;
}

void Weapon::Reload() {
  if (reloading_ || ammo >= magazineSize || reserveAmmo <= 0) return;
  reloading_ = true;
  reloadDone_ = engine().time().time + std::max(0.0f, reloadTime);
  if (!(reloadTime > 0.0f)) FinishReload();
}

void Weapon::FinishReload() {
  reloading_ = false;
  // With 2 of 5 rounds loaded and 2 in reserve, 3 are wanted and 2 taken, leaving 4 and 0. A
  // magazine already over its size takes none.
  const int wanted = std::max(0, magazineSize - ammo);
  const int taken = std::min(wanted, reserveAmmo);
  ammo += taken;
  reserveAmmo -= taken;
}

void Weapon::AddReserve(int rounds) {
  if (rounds <= 0) return;
  // Compares by subtracting, because adding first could overflow; the reserve stops at INT_MAX.
  reserveAmmo = rounds > INT_MAX - reserveAmmo ? INT_MAX : reserveAmmo + rounds;
}

}  // namespace fps
