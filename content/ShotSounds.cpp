#include "content/ShotSounds.h"

#include "platform/engine/GameObject.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"

namespace content {

void PlayerShotSound::Update() {
  const auto* manager = gameObject().GetComponent<fps::WeaponManager>();
  const fps::Weapon* weapon = manager ? manager->CurrentWeapon() : nullptr;
  // A switch or a reload changes the count without a shot.
  if (weapon && weapon == lastWeapon_ && weapon->ammo < lastAmmo_ && source && clip) source->PlayOneShot(clip);
  lastWeapon_ = weapon;
  lastAmmo_ = weapon ? weapon->ammo : 0;
}

void EnemyShotSound::Update() {
  const auto* attack = gameObject().GetComponent<fps::EnemyAttack>();
  if (!attack) return;
  if (attack->shotsFired > lastShots_ && source && clip) source->PlayOneShot(clip);
  lastShots_ = attack->shotsFired;
}

}  // namespace content
