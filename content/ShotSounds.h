#pragma once
// The reports of shots: the framework's weapons fire silently, so these play a clip each
// time a round leaves the player's weapon in hand or an enemy's attack fires, and the sound of
// the player's round striking home, which comes back from where it landed at the speed of
// sound: a thump from a body, a crack from the head, a tick from stone or ground.

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/fps/ShotOutcome.h"

#include <vector>

namespace fps {
class EnemyAttack;
class Weapon;
}  // namespace fps

namespace content {

class PlayerShotSound final : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> source;
  engine::AudioClipRef clip;

 protected:
  void Update() override;

 private:
  const fps::Weapon* lastWeapon_ = nullptr;
  int lastAmmo_ = 0;
};

class EnemyShotSound final : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> source;
  engine::AudioClipRef clip;

 protected:
  void Update() override;

 private:
  engine::Ref<fps::EnemyAttack> attack_;  // the guard's own, whose shots are heard
  int lastShots_ = 0;
};

class RoundLandingSound final : public engine::Component {
 public:
  static constexpr float kSpeedOfSound = 343.0f;  // m/s
  engine::Ref<engine::AudioSource> source;
  engine::AudioClipRef bodyClip, headClip, strikeClip;

  // Hears the landing: its sound is due when it has come back over the landing's distance.
  void Heard(const fps::RoundLanding& landing);
  int played = 0;  // sounds played so far

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Due {
    double at = 0;  // game time
    engine::AudioClipRef clip;
  };
  std::vector<Due> due_;
};

}  // namespace content
