#include "content/ShotSounds.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/fps/Player.h"
#include "platform/fps/RoundsInFlight.h"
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
  // Found once: a crowd of guards each searching its components every frame costs a survival
  // frame a tenth of its time.
  if (!attack_) attack_ = gameObject().GetComponent<fps::EnemyAttack>();
  if (!attack_) return;
  if (attack_->shotsFired > lastShots_ && source && clip) source->PlayOneShot(clip);
  lastShots_ = attack_->shotsFired;
}

void RoundLandingSound::Start() {
  auto* player = GetComponent<fps::Player>();
  if (!player || !player->rounds) return;
  engine::Ref<RoundLandingSound> self(this);
  player->rounds->onLanded.AddListener([self](const fps::RoundLanding& landing) {
    if (self) self->Heard(landing);
  });
}

void RoundLandingSound::Heard(const fps::RoundLanding& landing) {
  if (!landing.struck) return;  // a round spent in the air lands nowhere to be heard
  const engine::AudioClipRef& clip = !landing.damaged ? strikeClip : landing.head ? headClip : bodyClip;
  if (!clip) return;
  due_.push_back({engine().time().time + landing.distance / kSpeedOfSound, clip});
}

void RoundLandingSound::Update() {
  const double now = engine().time().time;
  for (const Due& sound : due_)
    if (sound.at <= now && source) {
      source->PlayOneShot(sound.clip);
      ++played;
    }
  due_.erase(std::remove_if(due_.begin(), due_.end(), [now](const Due& sound) { return sound.at <= now; }), due_.end());
}

}  // namespace content
