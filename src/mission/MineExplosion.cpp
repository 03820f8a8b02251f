/*
 * Takes a mine from its placement on the ground to its explosion. The detection volume passes a
 * contact on to its parent body, while a hit enters at the body's ApplyDamage; both end in
 * Detonate, which runs Explode for the show and Blast for the damage. The detonated flag lets each
 * mine go off once, and DetectDestroyed removes a mine that was hit after its sound ends.
 */
#include "mission/MineExplosion.h"

#include <cmath>

#include "mission/EnemyManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/fps/Arrow.h"
#include "platform/fps/BodyPartDamageReceiver.h"
#include "platform/fps/BreakableProp.h"
#include "platform/fps/BulletMark.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/DropOnHit.h"
#include "platform/fps/ExplosiveProp.h"
#include "platform/fps/Layers.h"
#include "platform/fps/Player.h"

namespace {

constexpr float kGroundRayLength = 2.0f;
constexpr float kBlastReach = 1.5f;  // times the detection radius
constexpr float kUpwardsModifier = 3.0f;
constexpr float kDestroyCheckInterval = 0.5f;  // seconds of game time

// The rotation that turns `from` onto `to` (both unit length).
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  const float cosine = glm::dot(from, to);
  if (cosine > 0.99999f) return glm::quat(1, 0, 0, 0);
  // For opposite vectors the cross product vanishes and s nears zero, so a half turn about a
  // perpendicular axis is used instead. The second axis serves when `from` lies along x.
  if (cosine < -0.99999f) {
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 0, 1), from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const glm::vec3 axis = glm::cross(from, to);
  // s is twice the cosine of half the angle. At 90 degrees cosine is 0, s is 1.414, and both w and
  // the axis part come to 0.707.
  const float s = std::sqrt((1.0f + cosine) * 2.0f);
  return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

}  // namespace

void MineExplosion::OnEnable() {
  // The detection volume comes and goes with the mine.
  if (gameObject().childCount() > 0) gameObject().GetChild(0).SetActive(true);
}

void MineExplosion::Start() {
  explosionEffects = fps::FindWeaponEffects();
  myTransform = &transform();
  if (!isRadiusCollider) {
    if (auto* sphere = GetComponentInChildren<engine::SphereCollider>(true)) radius = sphere->radius;
    const glm::vec3 down = -myTransform->up();
    // The ray follows the mine's own down direction. If it meets nothing within reach, the mine
    // stays as placed.
    if (engine().physics().Raycast(myTransform->position(), down, hitInit, kGroundRayLength, initPosMask)) {
      // The turn from world up to the ground normal goes on top of the present rotation, so an
      // upright mine keeps its heading.
      myTransform->SetRotation(FromToRotation(glm::vec3(0, 1, 0), glm::normalize(hitInit.normal)) *
                               myTransform->rotation());
      myTransform->SetPosition(hitInit.point);
    }
  }
  // With a chance of 0.3, a draw of 0.5 removes the mine and a draw of 0.2 keeps it.
  if (engine().random().Value() > randomSpawnChance) engine().Destroy(gameObject());
}

MineExplosion* MineExplosion::Body() const {
  engine::GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<MineExplosion>() : nullptr;
}

void MineExplosion::OnTriggerEnter(const engine::TriggerContact& other) {
  if (!isRadiusCollider || other.isTrigger) return;
  // Apart from players and characters, only something with a rigidbody sets the mine off, so
  // static scenery does not.
  if (other.layer != fps::kPlayerLayer && other.layer != fps::kCharacterLayer && !other.attachedRigidbody) return;
  if (detonated) return;
  detonated = true;
  MineExplosion* body = Body();
  if (body) {
    // Must be set before Detonate starts, because Detonate picks the beep path by it. Marking the
    // body detonated also makes it ignore hits during the delay.
    body->triggered = true;
    body->detonated = true;
  }
  if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
  // The routine runs on the body, whose sound, meshes and collider it works with.
  if (body) body->StartCoroutine(body->Detonate());
}

void MineExplosion::ApplyDamage(float) {
  if (isRadiusCollider || detonated) return;
  // Set before the blast, so two mines within reach of each other cannot keep setting each other
  // off.
  detonated = true;
  // The volume has its own detonated flag, which stays false here; switching its sphere off keeps
  // a later contact from starting a second detonation.
  if (auto* sphere = GetComponentInChildren<engine::SphereCollider>(true)) sphere->SetEnabled(false);
  StartCoroutine(Detonate());
  StartCoroutine(DetectDestroyed());
}

engine::Routine MineExplosion::Detonate() {
  // With the default delay of 0.2 the damage falls 0.2 seconds after the cause on both paths; only
  // the explosion moves, to 0.2 seconds after a contact or at once after a hit.
  if (triggered) {
    if (beepFx)
      if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot(beepFx);
    co_await engine::WaitSeconds{damageDelay};
  }
  Explode();
  if (!triggered) co_await engine::WaitSeconds{damageDelay};
  Blast();
}

void MineExplosion::Explode() {
  const glm::vec3 at = transform().position();
  if (explosionEffects) explosionEffects->PlayExplosionEffect(at);
  if (myMesh2)
    if (auto* animator = myMesh2->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (myMesh) myMesh->SetEnabled(false);
  if (myMesh2) myMesh2->SetEnabled(false);
  // The mine is reported to the enemy manager just as a dead enemy is.
  if (EnemyManager::instance) EnemyManager::instance->EnemyDead(gameObject());
  if (auto* audio = GetComponent<engine::AudioSource>()) {
    audio->clip = explosionFX;
    const float scale = engine::Time::timeScale();
    // The pitch follows slow motion: at a time scale of 0.5 it falls between 0.375 and 0.5.
    audio->pitch = engine().random().Range(0.75f * scale, scale);
    audio->Play();
  }
  // Set after Play, so DetectDestroyed cannot take the silence before the explosion for the end of
  // the sound.
  audioPlayed = true;
}

void MineExplosion::Blast() {
  const glm::vec3 at = transform().position();
  engine::Physics& physics = engine().physics();
  // A detection radius of 2 gives a blast reach of 3.
  const std::vector<engine::Collider*> colliders = physics.OverlapSphere(at, kBlastReach * radius, blastMask);
  engine::Collider* ownCollider = GetComponent<engine::Collider>();
  for (engine::Collider* collider : colliders) {
    engine::Transform& target = collider->transform();
    if (&target == myTransform) continue;
    // Only what sees the mine's own body is hit: a wall in between takes the blast.
    if (!physics.Linecast(target.position(), at, hit, blastMask) || hit.collider != ownCollider) continue;
    DamageReceiversOf(collider->gameObject());
    // An impulse is divided by mass, so multiplying by mass here gives light and heavy bodies the
    // same change of speed.
    if (auto* body = target.gameObject().GetComponent<engine::Rigidbody>())
      body->AddExplosionForce(blastForce * body->mass, at, radius, kUpwardsModifier, engine::ForceMode::Impulse);
  }
  // The box goes off only after the loop, since the line-of-sight test has to hit the mine's own
  // collider.
  if (!colliders.empty())
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void MineExplosion::DamageReceiversOf(engine::GameObject& object) {
  const glm::vec3 at = transform().position();
  switch (object.layer) {
    case fps::kCharacterLayer:
      if (auto* character = object.GetComponent<fps::CharacterDamageReceiver>())
        character->ApplyDamage(explosionDamage, glm::vec3(0.0f), at, {}, false, true, {}, 0.0f);
      if (auto* part = object.GetComponent<fps::BodyPartDamageReceiver>())
        part->ApplyDamage(explosionDamage, glm::vec3(0.0f), at, {}, false, true);
      break;
    case fps::kPlayerLayer:
      if (auto* player = object.GetComponent<fps::Player>()) player->ApplyDamage(explosionDamage, false);
      break;
    // Only the first matching receiver of a prop takes the damage, in this order.
    case fps::kPropLayer:
      if (auto* breakable = object.GetComponent<fps::BreakableProp>())
        breakable->ApplyDamage(explosionDamage);
      else if (auto* barrel = object.GetComponent<fps::ExplosiveProp>())
        barrel->ApplyDamage(explosionDamage);
      else if (auto* mine = object.GetComponent<MineExplosion>())
        mine->ApplyDamage(explosionDamage);  // chain reaction, through its damage path
      else if (auto* drop = object.GetComponent<fps::DropOnHit>())
        drop->ApplyDamage(explosionDamage);
      break;
    default: break;
  }
}

engine::Routine MineExplosion::DetectDestroyed() {
  // The source is looked up at each check: nothing held across a wait can go stale.
  const auto soundOver = [this] {
    const auto* audio = GetComponent<engine::AudioSource>();
    // A mine without an audio source counts as silent once audioPlayed is set.
    return audioPlayed && !(audio && audio->isPlaying());
  };
  while (!soundOver()) co_await engine::WaitSeconds{kDestroyCheckInterval};
  // Marks and arrows stuck to the mine are its children and would be destroyed with it, so they
  // are given back first.
  for (auto* mark : gameObject().GetComponentsInChildren<fps::BulletMark>(true)) mark->ReturnToPool();
  for (auto* arrow : gameObject().GetComponentsInChildren<fps::Arrow>(true)) arrow->Release();
  engine().Destroy(gameObject());
}
