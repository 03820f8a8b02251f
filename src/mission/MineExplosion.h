#pragma once
// A land mine. One class in two roles: the mine body (audio source, box collider, two
// meshes) and, on its first child, the detection volume (isRadiusCollider, a sphere
// trigger). Walking or rolling into the volume beeps, waits damageDelay, then explodes;
// a hit explodes at once and the blast follows damageDelay later.

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Routine.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/WeaponEffects.h"

class MineExplosion : public engine::Component, public fps::Damageable {
 public:
  engine::Ref<fps::WeaponEffects> explosionEffects;  // the player's effects, found on the first frame
  float explosionDamage = 200.0f;                    // handed in full to every receiver with a clear line
  float damageDelay = 0.2f;                          // seconds of game time: beep to explosion, or explosion to blast
  float blastForce = 15.0f;                          // push per unit of body mass
  engine::AudioClipRef explosionFX;
  engine::AudioClipRef beepFx;    // optional
  float radius = 0.0f;            // detection radius, from the detection sphere; the blast reaches 1.5x
  bool isRadiusCollider = false;  // true on the detection volume
  engine::LayerMask blastMask = engine::kAllLayers;    // what the blast and its line of sight see
  engine::LayerMask initPosMask = engine::kAllLayers;  // what the ground alignment ray sees
  engine::Transform* myTransform = nullptr;            // own transform, set on the first frame
  bool audioPlayed = false;                            // the explosion sound has started
  bool triggered = false;                              // set off by the detection volume (beep path)
  bool detonated = false;                              // set off by any cause; never clears
  engine::RaycastHit hit;                              // the last line-of-sight test
  engine::RaycastHit hitInit;                          // the ground alignment ray
  engine::Ref<engine::Renderer> myMesh;
  engine::Ref<engine::Renderer> myMesh2;  // carries an animator
  float randomSpawnChance = 1.0f;         // chance in [0, 1] that the mine is there at all

  // Any hit sets the mine off; the amount is ignored.
  void ApplyDamage(float damage);
  void ApplyDamage(const fps::DamageInfo& info) override { ApplyDamage(info.amount); }
  bool HasGoneOff() const override { return detonated; }

  engine::Routine Detonate();
  engine::Routine DetectDestroyed();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(const engine::TriggerContact& other) override;

 private:
  void Explode();
  void Blast();
  void DamageReceiversOf(engine::GameObject& object);
  MineExplosion* Body() const;  // the mine body this detection volume belongs to
};
