#include "platform/fps/Weapon.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/Hud.h"
#include "platform/fps/Player.h"
#include "platform/fps/WeaponEffects.h"

namespace fps {

namespace {
constexpr int kHighQuality = 5;
constexpr int kMaxTriggersPassed = 8;  // trigger volumes a shot passes through before giving up
constexpr float kPastTrigger = 0.01f;  // metres a shot restarts beyond a trigger it met
}  // namespace

void Weapon::Start() {
  const bool high = engine().store().GetInt(qualityKey).value_or(0) == kHighQuality;
  useBarrelSmoke = high;
  useMuzzleSmoke = high;
  ejectShells = high;
}

Player* Weapon::Owner() const { return GetComponentInParent<Player>(); }

bool Weapon::readyToFire() const { return ammo > 0 && engine().time().time >= nextShotTime_; }

ShotResult Weapon::Fire() {
  ShotResult result;
  Player* player = Owner();
  engine::GameObject* eye = player && player->view ? player->view.get() : &gameObject();
  if (!readyToFire()) return result;
  --ammo;
  nextShotTime_ = engine().time().time + fireInterval;
  result.fired = true;
  if (ejectShells) ++shellsEjected;

  const glm::vec3 direction = eye->transform().forward();
  glm::vec3 origin = eye->transform().position();
  float left = range;
  engine::RaycastHit hit;
  bool struck = false;
  // Trigger volumes (a mine's detection sphere) do not stop a bullet.
  for (int i = 0; i < kMaxTriggersPassed; ++i) {
    if (!engine().physics().Raycast(origin, direction, hit, left, shotMask)) break;
    if (!hit.collider->isTrigger) {
      struck = true;
      break;
    }
    left -= hit.distance + kPastTrigger;
    origin = hit.point + direction * kPastTrigger;
    if (left <= 0.0f) break;
  }
  if (!struck) return result;

  engine::GameObject& object = hit.collider->gameObject();
  result.hit = true;
  result.hitObject = object;
  result.point = hit.point;
  if (auto* target = object.GetComponentInParent<Damageable>()) {
    DamageInfo info;
    info.amount = damage;
    info.direction = direction;
    info.attackerPosition = eye->transform().position();
    if (player) info.attacker = player->gameObject();
    info.dealtByPlayer = true;
    info.hitBody = object;
    info.bodyForce = bodyForce;
    target->ApplyDamage(info);
    result.damaged = true;
    if (player && player->hud) player->hud->ShowHitMarker();
  } else if (player && player->weaponEffects) {
    player->weaponEffects->PlaceBulletHole(object, hit.point, hit.normal);
  }
  return result;
}

void Weapon::Reload() {
  const int wanted = std::max(0, magazineSize - ammo);
  const int taken = std::min(wanted, reserveAmmo);
  ammo += taken;
  reserveAmmo -= taken;
}

}  // namespace fps
