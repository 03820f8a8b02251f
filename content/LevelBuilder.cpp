/*
 * Turns one mission's parsed data into a tree of game objects under a single level object.
 * BuildLevel makes the root inactive, then hangs the settings, spawn, cut-scene, guards, geometry,
 * scenery, explosives and hostage on it, and hands the pointers that join them to the level and
 * enemy managers. The small helpers above it each build one kind of object. Many parts are added
 * disabled or inactive, to be switched on during play. The guard template has to be stored in the
 * enemy manager before the guards are placed, because placing them reads it from there.
 */
#include <glm/gtc/quaternion.hpp>

#include "content/GameContent.h"
#include "content/GameplayPanels.h"
#include "content/LevelGeometry.h"
#include "content/LevelScenery.h"
#include "content/MissionGoals.h"
#include "content/SceneKit.h"
#include "content/SurvivalFinish.h"
#include "mission/EnemyManager.h"
#include "mission/ExplosiveEnemy.h"
#include "mission/GameStateManager.h"
#include "mission/Hostage.h"
#include "mission/Key.h"
#include "mission/LevelManager.h"
#include "mission/MineExplosion.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/Wind.h"
#include "platform/fps/ExplosiveProp.h"
#include "platform/fps/Layers.h"
#include "platform/fps/Squad.h"
#include "platform/kits/CameraPathFollower.h"
#include "platform/kits/Minimap.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

// Everything goes on the prop layer. The blast and the minimap marker are added disabled, so a
// barrel that has only been built neither explodes nor shows on the map.
void AddBarrel(GameObject& level, const glm::vec3& at, int n) {
  auto& barrel = level.CreateChild("Barrel " + std::to_string(n));
  barrel.layer = fps::kPropLayer;
  barrel.transform().localPosition = at;
  // A drum 1.2 m tall standing on its spot, drawn as the shape a round meets.
  auto& shape = barrel.AddComponent<engine::CylinderCollider>();
  shape.radius = 0.4f;
  shape.height = 1.2f;
  // The collider's centre is lifted by half the height (1.2 / 2 = 0.6), so the drum's foot rests
  // on the authored point instead of sinking to its middle. A change of height needs this changed
  // with it.
  shape.center = {0.0f, 0.6f, 0.0f};
  auto& drum = barrel.AddComponent<engine::Renderer>();
  drum.material = "red barrel";
  drum.mesh = "barrel";
  auto& blast = barrel.AddComponent<fps::ExplosiveProp>();
  blast.coverMask = engine::LayerBit(fps::kGeometryLayer);  // walls and buildings take the blast
  blast.SetEnabled(false);
  barrel.AddComponent<ExplosiveEnemy>().type = ExplosiveEnemy::Type::Barrel;
  auto& marker = barrel.AddComponent<kits::MinimapMarker>();
  marker.icon = "barrel";
  marker.SetEnabled(false);
}

// A mine carries two MineExplosion components: one on the child trigger, marked with
// isRadiusCollider, and one on the body, which holds the meshes, sounds and masks. The body's own
// component, its marker and the child all start switched off.
void AddMine(GameObject& level, const glm::vec3& at, int n, const SoundBank& sounds) {
  auto& body = level.CreateChild("Mine " + std::to_string(n));
  body.layer = fps::kPropLayer;
  body.transform().localPosition = at;
  // The detection volume is the mine's first child; the body switches it on with itself.
  auto& detection = body.CreateChild("Detection");
  detection.layer = fps::kPropLayer;
  auto& sphere = detection.AddComponent<engine::SphereCollider>();
  sphere.isTrigger = true;
  // The trigger reaches 1.5 m from the mine's centre, well beyond the 0.4 m casing, so it is met
  // before the casing is touched.
  sphere.radius = 1.5f;
  detection.AddComponent<MineExplosion>().isRadiusCollider = true;
  detection.SetActive(false);
  auto& mine = body.AddComponent<MineExplosion>();
  body.AddComponent<engine::AudioSource>();
  body.AddComponent<engine::BoxCollider>().size = {0.4f, 0.15f, 0.4f};
  // The body has two renderers, casing and light. The component keeps a pointer to each, so they
  // can be told apart though both are of one type.
  mine.myMesh = &body.AddComponent<engine::Renderer>();
  mine.myMesh->material = "mine casing";
  mine.myMesh2 = &body.AddComponent<engine::Renderer>();
  mine.myMesh2->material = "mine light";
  mine.myMesh2->mesh = "lamp";
  body.AddComponent<engine::Animator>();
  mine.explosionFX = sounds.Clip("mine explosion");
  mine.beepFx = sounds.Clip("mine beep");
  // Boxes are on the blast's layers so one in between takes the blast.
  mine.blastMask = engine::LayerBit(fps::kPropLayer) | engine::LayerBit(fps::kPlayerLayer) |
                   engine::LayerBit(fps::kCharacterLayer) | engine::LayerBit(fps::kGeometryLayer);
  // Unlike the blast mask, this one leaves out the player and character layers by name and takes
  // the props and whatever kSolidMask holds.
  mine.initPosMask = engine::LayerBit(fps::kPropLayer) | fps::kSolidMask;
  mine.SetEnabled(false);  // the mission's start arms it
  body.AddComponent<ExplosiveEnemy>().type = ExplosiveEnemy::Type::Mine;
  auto& marker = body.AddComponent<kits::MinimapMarker>();
  marker.icon = "mine";
  marker.SetEnabled(false);
}

// The level's guards: the game's enemy as the level's data makes it. Survival's guards
// arrive knowing where the player is.
engine::TemplateRef GuardTemplate(engine::Engine& engine, const MissionData& data) {
  // If the game's enemy template isn't registered, the empty reference is passed straight back
  // instead of being wrapped.
  engine::TemplateRef base = engine.templates().Find(kEnemyTemplate);
  if (!base) return base;
  const GuardStats stats = data.guardStats;
  const bool survival = data.mode == 1;
  // The new template keeps the base's name and wraps its build function. It captures the base and
  // the stats by value, so it stays usable after the mission data it was made from has gone.
  return std::make_shared<const engine::Template>(
      engine::Template{base->name, [base, stats, survival](GameObject& root) {
                         // The base has to build first: it adds the components that the lines
                         // below look up, and the level's numbers then replace the ones it set. A
                         // component the base doesn't add is passed over.
                         base->build(root);
                         if (auto* health = root.GetComponent<fps::CharacterDamageReceiver>())
                           health->hitPoints = stats.health;
                         if (auto* ai = root.GetComponent<fps::EnemyAI>()) {
                           ai->sightRange = stats.sightRange;
                           ai->viewAngle = stats.viewAngle;
                           ai->hearingRange = stats.hearingRange;
                           ai->alertRange = stats.alertRange;
                           ai->reactionTime = stats.reactionTime;
                           ai->alertOnStart = survival;
                         }
                         if (auto* attack = root.GetComponent<fps::EnemyAttack>()) {
                           attack->damage = stats.damage;
                           attack->fireRange = stats.fireRange;
                           attack->fireInterval = stats.fireInterval;
                           attack->accuracy = stats.accuracy;
                         }
                       }});
}

// The guards' squad, and each guard set up from the level's data.
void AddGuards(GameObject& level, const MissionData& data, EnemyManager& enemies) {
  // Needs enemies.enemyTemplate to be set already. Runs for survival levels too, so guards listed
  // there stand in the level from the start, besides those that come from the spawn points.
  auto& engine = level.engine();
  auto& squad = level.AddComponent<fps::Squad>();
  squad.maxAdvancing = data.maxAdvancing;
  squad.SetCoverPoints(data.cover);
  squad.flankRoutes = data.flankRoutes;
  int n = 0;
  for (const auto& guard : data.guards) {
    // Each guard is made as a child of the level, facing its authored yaw. Patrol and alarm post
    // differ from guard to guard, so they are set here on the instance and not in the shared
    // template.
    auto& enemy = engine.Instantiate(*enemies.enemyTemplate, guard.post, Yaw(guard.yaw), &level);
    enemy.name = "Enemy " + std::to_string(++n);
    auto* ai = enemy.GetComponent<fps::EnemyAI>();
    ai->patrol = guard.patrol;
    ai->alarmPost = guard.alarmPost;
  }
}

}  // namespace

// Returns the finished level still inactive. `story` affects only the name of the cut-scene prop:
// 1 gives "Convoy", anything else "Helicopter", and both are drawn with the same mesh.
GameObject& BuildLevel(engine::Scene& scene, const MissionData& data, int story, const SoundBank& sounds,
                       const MissionScenery& scenery) {
  auto& engine = scene.engine();
  auto& level = scene.CreateObject("Level " + std::to_string(data.mission));
  level.SetActive(false);  // the level loader shows the chosen one
  auto& settings = level.AddComponent<LevelManager>();
  auto& enemies = level.AddComponent<EnemyManager>();
  settings.useTime = data.useTime;
  settings.minutes = data.minutes;
  settings.seconds = data.seconds;
  settings.useMinimap = data.minimap;
  auto& spawn = level.CreateChild("PlayerSpawn");
  spawn.transform().localPosition = data.spawn;
  spawn.transform().localRotation = Yaw(data.spawnYaw);
  settings.playerInsPos = &spawn;

  // Path and camera are made even without a cut-scene, so the settings' two pointers always lead
  // to an object; the else branch below merely switches both off.
  auto& path = level.CreateChild("StoryPath");
  auto& camera = level.CreateChild("StoryCamera");
  camera.AddComponent<engine::Camera>();
  settings.storyPath = &path;
  settings.storyCamera = &camera;
  if (data.cutScene) {
    settings.haveCutScene = true;
    settings.mustWatch = data.cutScene->mustWatch;
    settings.cutSceneSkipTime = data.cutScene->skipTime;
    auto& follower = path.AddComponent<kits::CameraPathFollower>();
    follower.points = data.cutScene->path;
    follower.speed = data.cutScene->speed;
    follower.mover = &camera;
    // Running past the end of the path offers Play (only the first report counts).
    follower.onPathEnd.AddListener([] { CallMission(&GameStateManager::CutSceneCompleted); });
    auto& convoy = level.CreateChild(story == 1 ? "Convoy" : "Helicopter");
    auto& convoyLook = convoy.AddComponent<engine::Renderer>();
    convoyLook.material = "cut-scene prop";
    convoyLook.mesh = "vehicle";
    settings.cutSceneObjects.push_back(&convoy);
  } else {
    path.SetActive(false);
    camera.SetActive(false);
  }

  // The parsed index is cast straight to the enum, here and for gameType and killingType. The
  // order of the enumerators must therefore match the order of the names that ReadMission gives to
  // Choice.
  enemies.gameMode = static_cast<EnemyManager::Mode>(data.mode);
  if (enemies.gameMode == EnemyManager::Mode::Survival) level.AddComponent<SurvivalFinish>();
  auto& goals = level.AddComponent<MissionGoals>();
  goals.goals = data.goals;
  goals.survival = data.mode == 1;
  enemies.gameType = static_cast<EnemyManager::GameType>(data.gameType);
  enemies.killingType = static_cast<EnemyManager::KillingMode>(data.killing);
  // Must come before AddGuards, which instantiates from this very field.
  enemies.enemyTemplate = GuardTemplate(engine, data);
  enemies.maxEnemies = data.maxEnemies;
  int n = 0;
  for (const auto& at : data.spawnPoints) {
    auto& point = level.CreateChild("EnemySpawn " + std::to_string(++n));
    point.transform().localPosition = at;
    enemies.enemyInsPoints.push_back(&point);
  }
  // Gusts alone are enough: speed 0 with gusts 5 still adds the wind, while 0 and 0 adds no
  // component at all.
  if (data.wind.speed > 0.0f || data.wind.gusts > 0.0f) {
    auto& wind = level.AddComponent<fps::Wind>();
    wind.speed = data.wind.speed;
    wind.fromBearingDegrees = data.wind.from;
    wind.gustSpeed = data.wind.gusts;
    wind.gustVeerDegrees = data.wind.gustVeer;
  }
  AddGuards(level, data, enemies);
  BuildLevelGeometry(level, data);
  BuildLevelScenery(level, data, scenery);
  // The counter starts again for each kind, so barrels and mines are both numbered from 1.
  n = 0;
  for (const auto& at : data.barrels) AddBarrel(level, at, ++n);
  n = 0;
  for (const auto& at : data.mines) AddMine(level, at, ++n, sounds);
  if (data.hostage) {
    auto& captive = level.CreateChild("Hostage");
    captive.transform().localPosition = data.hostage->position;
    auto& figure = captive.AddComponent<engine::Renderer>();
    figure.material = kHostageMaterial;
    figure.mesh = "character";
    auto& cell = captive.AddComponent<engine::BoxCollider>();
    cell.isTrigger = true;
    // The box is a trigger, so it reports who enters the 2 m cube round the captive without
    // blocking the way.
    cell.size = {2, 2, 2};
    auto& hostage = captive.AddComponent<Hostage>();
    hostage.hostageAnim = &captive.AddComponent<engine::Animator>();
    auto& marker = captive.AddComponent<kits::MinimapMarker>();
    marker.icon = "hostage";
    marker.SetEnabled(false);
    auto& key = level.CreateChild("Key");
    key.transform().localPosition = data.hostage->key;
    auto& pickup = key.AddComponent<engine::SphereCollider>();
    pickup.isTrigger = true;
    pickup.radius = 1.0f;
    auto& keyLook = key.AddComponent<engine::Renderer>();
    keyLook.material = "key";
    keyLook.mesh = "key";
    // The key is given the Hostage component itself, while the enemy manager below gets the two
    // game objects.
    key.AddComponent<Key>().hostage = &hostage;
    key.SetActive(false);  // revealed when the last guard is down
    enemies.hostage = &captive;
    enemies.key = &key;
  }
  return level;
}

}  // namespace content
