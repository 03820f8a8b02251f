/*
 * Assembles the player and enemy objects by adding components and children to a root the caller
 * supplies. For the player, the root's components come first and Player keeps handles to them,
 * through which movement, rounds and effects find one another. The view child then carries the
 * camera, the shot effects and the weapons, so whatever tilts or lowers the view takes the guns
 * with it.
 */
#include "platform/fps/Rigs.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/fps/CameraControl.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/Hud.h"
#include "platform/fps/Layers.h"
#include "platform/fps/ObjectPool.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/RoundsInFlight.h"
#include "platform/fps/Sway.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponEffects.h"
#include "platform/fps/WeaponManager.h"

namespace fps {

Player& BuildPlayerRig(engine::GameObject& root, const PlayerRigOptions& options) {
  root.tag = "Player";
  root.layer = kPlayerLayer;
  auto& body = root.AddComponent<engine::SphereCollider>();
  body.radius = options.capsuleRadius;
  auto& rigid = root.AddComponent<engine::Rigidbody>();
  rigid.isKinematic = true;  // moved by its walk, not pushed about
  auto& player = root.AddComponent<Player>();
  player.movement = root.AddComponent<PlayerMovement>();
  // Must match the height given to the view below: PlayerMovement writes this value into the view
  // when the player stands up again, so a difference would shift the eye after the first crouch.
  player.movement->standingEyeHeight = options.eyeHeight;
  player.input = root.AddComponent<PlayerInput>();
  player.vitals = root.AddComponent<Vitals>();
  player.weapons = root.AddComponent<WeaponManager>();
  player.hud = root.AddComponent<Hud>();
  player.rounds = root.AddComponent<RoundsInFlight>();
  player.sway = root.AddComponent<Sway>();

  engine::GameObject& view = root.CreateChild("View");
  view.tag = "MainCamera";
  view.layer = kPlayerLayer;
  view.transform().localPosition = glm::vec3(0.0f, options.eyeHeight, 0.0f);
  view.AddComponent<engine::Camera>();
  view.AddComponent<CameraControl>().playerObj = root;
  player.view = view;

  auto& effects = view.AddComponent<WeaponEffects>();
  effects.explosionAudio = view.AddComponent<engine::AudioSource>();
  player.weaponEffects = effects;
  engine::GameObject& pool = root.CreateChild("BulletHolePool");
  effects.decalPool = pool.AddComponent<ObjectPool>();
  // The marks are made ahead of time and left inactive, so none shows on a new rig.
  for (int i = 0; i < 8; ++i) {
    auto& hole = pool.CreateChild("BulletHole");
    auto& mark = hole.AddComponent<engine::Renderer>();
    mark.material = "bullet hole";
    mark.mesh = "decal";
    hole.SetActive(false);
  }

  auto& manager = *player.weapons;
  // The empty hands take position 0, which puts weapon i at position i + 1: with four weapons the
  // list holds five entries, and catalogue index 3 sits at position 4.
  manager.weaponOrder.push_back(view.CreateChild("Hands"));
  for (int i = 0; i < options.weaponCount; ++i) {
    engine::GameObject& gun = view.CreateChild("Weapon " + std::to_string(i));
    gun.layer = kPlayerLayer;
    auto& weapon = gun.AddComponent<Weapon>();
    weapon.weaponIndex = i;
    weapon.shotMask = engine::kAllLayers & ~engine::LayerBit(kPlayerLayer);  // never the shooter's own body
    gun.SetActive(false);                                                    // the manager puts the chosen one in hand
    manager.weaponOrder.push_back(gun);
  }
  return player;
}

void BuildEnemy(engine::GameObject& root) {
  root.layer = kCharacterLayer;
  root.AddComponent<engine::SphereCollider>().radius = 0.5f;
  auto& rigid = root.AddComponent<engine::Rigidbody>();
  rigid.isKinematic = true;
  // Only these three components start disabled. The object and its collider stay active, so a
  // sleeping enemy can still be found by physics queries that include its layer.
  root.AddComponent<EnemyAI>().SetEnabled(false);
  root.AddComponent<CharacterDamageReceiver>().SetEnabled(false);
  root.AddComponent<EnemyAttack>().SetEnabled(false);
}

}  // namespace fps
