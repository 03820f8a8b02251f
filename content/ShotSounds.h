#pragma once
// The reports of shots: the framework's weapons fire silently, so these play a clip each
// time a round leaves the player's weapon in hand or an enemy's attack fires.

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace fps {
class Weapon;
}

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
  int lastShots_ = 0;
};

}  // namespace content
