#include "platform/fps/Weapon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/Hud.h"
#include "platform/fps/Player.h"
#include "platform/fps/Squad.h"
#include "platform/fps/WeaponEffects.h"

namespace fps {

namespace {
constexpr int kHighQuality = 5;
constexpr int kMaxTriggersPassed = 8;  // trigger volumes a shot passes through before giving up
constexpr float kPastTrigger = 0.01f;  // metres a shot restarts beyond a trigger it met

// How far along the ray (from its origin) it leaves the collider; 0 when not known.
float ExitDistance(const engine::Collider& collider, const glm::vec3& origin, const glm::vec3& direction) {
  const engine::Transform& at = collider.transform();
  const glm::quat toLocal = glm::inverse(at.rotation());
  const glm::vec3 o = toLocal * (origin - at.position()) - collider.center;
  const glm::vec3 d = toLocal * direction;
  if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    const float b = glm::dot(o, d);
    const float disc = b * b - (glm::dot(o, o) - sphere->radius * sphere->radius);
    return disc > 0.0f ? std::max(0.0f, -b + std::sqrt(disc)) : 0.0f;
  }
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    float exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
      if (std::abs(d[axis]) < 1e-6f) continue;
      const float half = box->size[axis] * 0.5f;
      exit = std::min(exit, std::max((half - o[axis]) / d[axis], (-half - o[axis]) / d[axis]));
    }
    return exit == std::numeric_limits<float>::max() ? 0.0f : std::max(0.0f, exit);
  }
  return 0.0f;
}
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
  MakeNoise(engine(), NoiseKind::Shot, eye->transform().position());  // guards within earshot hear it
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
    const float skip = std::max(hit.distance, ExitDistance(*hit.collider, origin, direction)) + kPastTrigger;
    left -= skip;
    origin += direction * skip;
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
