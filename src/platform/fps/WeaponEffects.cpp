/*
 * Shows explosions and bullet holes, and finds the player's effects for callers that hold no
 * reference to them. An explosion is recorded before its optional sound and object, so the list is
 * complete even with neither set. Each spawned object carries an EffectLifetime that destroys it,
 * so no list of live effects is kept.
 */
#include "platform/fps/WeaponEffects.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/fps/CameraControl.h"
#include "platform/fps/ObjectPool.h"
#include "platform/fps/Player.h"

namespace fps {

namespace {
// Removes an effect object after its time.
class EffectLifetime final : public engine::Component {
 public:
  void RemoveAfter(float seconds) { Invoke(&EffectLifetime::Remove, seconds); }
  void Remove() { engine().Destroy(gameObject()); }
};
constexpr float kDecalLift = 0.01f;  // metres off the surface, so the hole is not inside it
}  // namespace

void WeaponEffects::PlayExplosionEffect(const glm::vec3& position) {
  explosions.push_back(position);
  if (explosionAudio && explosionClip) explosionAudio->PlayOneShot(explosionClip);
  if (explosionTemplate) {
    engine::GameObject& effect = engine().Instantiate(*explosionTemplate, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    effect.AddComponent<EffectLifetime>().RemoveAfter(effectLifetime);
  }
}

// Returns null also when the pool hands out nothing, so callers must check. `normal` should have
// length 1, or the lift is not the 1 cm meant.
engine::GameObject* WeaponEffects::PlaceBulletHole(engine::GameObject& surface, const glm::vec3& point,
                                                   const glm::vec3& normal) {
  if (!decalPool) return nullptr;
  engine::GameObject* decal = decalPool->Take();
  if (!decal) return nullptr;
  decal->transform().SetPosition(point + normal * kDecalLift);
  decal->SetParent(&surface);  // it goes where the surface goes, and is released with it
  return decal;
}

WeaponEffects* FindWeaponEffects() {
  auto* current = engine::Engine::CurrentOrNull();
  if (!current) return nullptr;
  // Any missing link in this chain falls through to the search for an active player below.
  if (auto* camera = engine::Camera::main())
    if (auto* control = camera->GetComponent<CameraControl>(); control && control->playerObj)
      if (auto* player = control->playerObj->GetComponent<Player>(); player && player->weaponEffects)
        return player->weaponEffects.get();
  if (auto* player = current->FindFirstActive<Player>()) {
    // The player's own reference wins over a search of its children, which may itself find
    // nothing; callers must expect null.
    if (player->weaponEffects) return player->weaponEffects.get();
    return player->GetComponentInChildren<WeaponEffects>();
  }
  return nullptr;
}

}  // namespace fps
