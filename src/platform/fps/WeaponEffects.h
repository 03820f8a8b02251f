#pragma once
// The rig's effects: explosions at a position (recorded, optional sound and effect object)
// and bullet-hole decals taken from the decal pool.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

namespace fps {

class ObjectPool;

class WeaponEffects final : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> explosionAudio;  // optional
  engine::AudioClipRef explosionClip;               // optional
  engine::TemplateRef explosionTemplate;            // optional effect object, removed after effectLifetime
  float effectLifetime = 3.0f;                      // seconds of game time
  engine::Ref<ObjectPool> decalPool;                // optional

  std::vector<glm::vec3> explosions;  // every explosion played, in order

  void PlayExplosionEffect(const glm::vec3& position);
  // A bullet hole at `point` stuck to `surface`; nothing when there is no pool.
  engine::GameObject* PlaceBulletHole(engine::GameObject& surface, const glm::vec3& point, const glm::vec3& normal);
};

// The player's weapon effects, reached as level objects do: the main camera's camera
// control, its player object, its player component; the first active player otherwise.
WeaponEffects* FindWeaponEffects();

}  // namespace fps
