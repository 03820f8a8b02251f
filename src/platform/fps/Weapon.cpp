#include "platform/fps/Weapon.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/fps/BodyPartDamageReceiver.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/Hud.h"
#include "platform/fps/Player.h"
#include "platform/fps/Squad.h"
#include "platform/fps/WeaponEffects.h"

namespace fps {

namespace {
constexpr int kHighQuality = 5;

// The aim turned by a random angle within the spread cone, evenly over the cone's disc.
glm::vec3 Stray(const glm::vec3& aim, const glm::vec3& up, float spreadDegrees, engine::Random& random) {
  if (!(spreadDegrees > 0.0f)) return aim;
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
  if (!reloading_ && ammo <= 0 && reserveAmmo > 0) Reload();
}

void Weapon::OnDisable() { reloading_ = false; }

Player* Weapon::Owner() const { return GetComponentInParent<Player>(); }

bool Weapon::readyToFire() const { return ammo > 0 && !reloading_ && engine().time().time >= nextShotTime_; }

ShotReport Weapon::Fire() {
  ShotReport report = Shoot();
  if (Player* player = Owner()) player->shots.Record(report);
  return report;
}

ShotReport Weapon::Shoot() {
  ShotReport report;
  Player* player = Owner();
  engine::GameObject* eye = player && player->view ? player->view.get() : &gameObject();
  if (!readyToFire()) return report;
  --ammo;
  ++shotsFired;
  nextShotTime_ = engine().time().time + fireInterval;
  report.fired = true;
  MakeNoise(engine(), NoiseKind::Shot, eye->transform().position(), reportRange);  // guards within earshot hear it
  if (ejectShells) ++shellsEjected;
  if (ammo <= 0 && reserveAmmo > 0) Reload();

  const glm::vec3 origin = eye->transform().position();
  const glm::vec3 direction = Stray(eye->transform().forward(), eye->transform().rotation() * glm::vec3(0, 1, 0),
                                    spreadDegrees, engine().random());
  engine::RaycastHit hit;
  // A trigger volume (a mine's detection sphere) neither stops nor swallows the round.
  if (!engine().physics().Raycast(origin, direction, hit, range, shotMask, engine::QueryTriggers::Ignore))
    return report;

  engine::GameObject& object = hit.collider->gameObject();
  report.hit = true;
  report.hitObject = object;
  report.objectName = object.name;
  report.point = hit.point;
  report.distance = hit.distance;
  report.struck = "hit";
  auto* target = object.GetComponentInParent<Damageable>();
  if (!target) {
    report.struck = "miss";
    if (player && player->weaponEffects) player->weaponEffects->PlaceBulletHole(object, hit.point, hit.normal);
    return report;
  }
  auto* part = dynamic_cast<BodyPartDamageReceiver*>(target);
  CharacterDamageReceiver* character = part ? part->Character() : dynamic_cast<CharacterDamageReceiver*>(target);
  report.head = part && part->isHead;
  const bool wasDead = character && character->dead;
  const float hitPointsBefore = character ? character->hitPoints : 0.0f;
  const bool wasGoneOff = target->HasGoneOff();

  DamageInfo info;
  info.amount = damage;
  info.direction = direction;
  info.attackerPosition = origin;
  if (player) info.attacker = player->gameObject();
  info.dealtByPlayer = true;
  info.hitBody = object;
  info.bodyForce = bodyForce;
  target->ApplyDamage(info);
  report.damaged = true;
  if (player && player->hud) player->hud->ShowHitMarker();

  if (character) {
    report.killed = !wasDead && character->dead;
    if (report.killed)
      report.struck = report.head ? "headshot" : "kill";
    else if (character->hitPoints < hitPointsBefore)
      report.struck = "wounded";
  } else if (!wasGoneOff && target->HasGoneOff()) {
    report.struck = "boom";
  }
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
  const int wanted = std::max(0, magazineSize - ammo);
  const int taken = std::min(wanted, reserveAmmo);
  ammo += taken;
  reserveAmmo -= taken;
}

void Weapon::AddReserve(int rounds) {
  if (rounds <= 0) return;
  reserveAmmo = rounds > INT_MAX - reserveAmmo ? INT_MAX : reserveAmmo + rounds;
}

}  // namespace fps
