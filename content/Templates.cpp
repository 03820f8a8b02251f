#include "ads/AdsManager.h"
#include "content/GameContent.h"
#include "content/ShotSounds.h"
#include "content/SurvivalFinish.h"
#include "mission/GameStateManager.h"
#include "mission/NPCEnemey.h"
#include "mission/PlayerUIManager.h"
#include "mission/RandomBody.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/fps/BodyPartDamageReceiver.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Hud.h"
#include "platform/fps/Layers.h"
#include "platform/fps/Player.h"
#include "platform/fps/Rigs.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/WeaponEffects.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"
#include "platform/kits/MinimapMarker.h"
#include "platform/kits/OrbitCamera.h"

namespace content {
namespace {

struct BodyBox {
  glm::vec3 centre;  // from the guard's feet, in his own axes
  glm::vec3 size;    // metres
};
// A guard's solid parts as his figure is drawn: the chest and arms round 1.26 m (first: a shot
// at his body aims there), legs to 0.9 m, the neck, and the rifle held across the chest.
constexpr BodyBox kGuardBody[] = {
    {{0.0f, 1.26f, 0.0f}, {0.76f, 0.74f, 0.28f}},
    {{0.0f, 0.45f, 0.0f}, {0.4f, 0.9f, 0.22f}},
    {{0.0f, 1.7f, 0.0f}, {0.14f, 0.22f, 0.14f}},
    {{0.18f, 1.3f, 0.35f}, {0.05f, 0.06f, 0.7f}},
};

// The player's display takes the gameplay scene's interface objects when it first runs.
void TakeHudObjects(fps::Hud& hud) {
  PlayerUIManager* ui = PlayerUIManager::instance.get();
  if (!ui) return;
  hud.canvasObj = ui->canvasObj;
  hud.painFadeObj = ui->painFadeObj;
  hud.levelLoadFadeObj = ui->levelLoadFadeObj;
  hud.healthUiObj = ui->healthUiObj;
  hud.healthUiObjShadow = ui->healthUiObjShadow;
  hud.ammoUiObj = ui->ammoUiObj;
  hud.ammoUiObjShadow = ui->ammoUiObjShadow;
  hud.hungerUiObj = ui->hungerUiObj;
  hud.hungerUiObjShadow = ui->hungerUiObjShadow;
  hud.thirstUiObj = ui->thirstUiObj;
  hud.thirstUiObjShadow = ui->thirstUiObjShadow;
  hud.helpGuiObj = ui->helpGuiObj;
  hud.helpGuiObjShadow = ui->helpGuiObjShadow;
  hud.waveUiObj = ui->waveUiObj;
  hud.waveUiObjShadow = ui->waveUiObjShadow;
  hud.warmupUiObj = ui->warmupUiObj;
  hud.warmupUiObjShadow = ui->warmupUiObjShadow;
  hud.crosshairUiObj = ui->crosshairUiObj;
  hud.crosshairUiImage = ui->crosshairUiImage;
  hud.crosshairUiRect = ui->crosshairUiRect;
  hud.hitmarkerUiObj = ui->hitmarkerUiObj;
}

// Each of the rig's weapons plays as the authored data says.
void ArmFromData(fps::Weapon& weapon, const WeaponData& data) {
  weapon.displayName = data.name;
  weapon.damage = data.play.damage;
  weapon.spreadDegrees = data.play.spreadDegrees;
  weapon.fireInterval = data.play.fireInterval;
  weapon.range = data.play.range;
  weapon.muzzleVelocity = data.ballistics.muzzleVelocity;
  weapon.drag = data.ballistics.drag;
  weapon.zeroRange = data.ballistics.zero;
  weapon.swayMils = data.ballistics.sway;
  weapon.scopePower = data.ballistics.scope;
  weapon.recoilDegrees = data.ballistics.recoil;
  weapon.magazineSize = data.play.magazine;
  weapon.ammo = data.play.magazine;
  weapon.reserveAmmo = data.reserve;
  weapon.reloadTime = data.reloadTime;
  weapon.sniperRifle = data.sniperRifle;
  weapon.reportRange = data.reportRange;
}

void BuildPlayer(engine::GameObject& root, const GameContent& content) {
  const WeaponsData& weapons = content.weapons;
  const SoundBank& sounds = *content.sounds;
  fps::PlayerRigOptions options;
  options.weaponCount = static_cast<int>(weapons.weapons.size());
  fps::Player& player = fps::BuildPlayerRig(root, options);
  auto& report = root.AddComponent<PlayerShotSound>();
  report.source = root.AddComponent<engine::AudioSource>();
  report.clip = sounds.Clip("rifle shot");
  auto& landing = root.AddComponent<RoundLandingSound>();
  landing.source = report.source;
  landing.bodyClip = sounds.Clip("round thump");
  landing.headClip = sounds.Clip("round crack");
  landing.strikeClip = sounds.Clip("round strike");
  if (player.weaponEffects) player.weaponEffects->explosionClip = sounds.Clip("barrel explosion");
  for (auto* weapon : root.GetComponentsInChildren<fps::Weapon>(true))
    if (weapon->weaponIndex >= 0 && weapon->weaponIndex < static_cast<int>(weapons.weapons.size()))
      ArmFromData(*weapon, weapons.weapons[static_cast<size_t>(weapon->weaponIndex)]);
  for (const auto& character : content.characters.characters)
    player.vitals->characters.push_back({character.health, character.armour});
  // The player's death fails the mission three seconds later.
  player.vitals->onDeath.AddListener([] {
    if (auto* mission = GameStateManager::instance.get()) mission->LevelFailed(3);
  });
  player.hud->takeObjects = TakeHudObjects;
}

void BuildEnemyCharacter(engine::GameObject& root, const SoundBank& sounds, float headMultiplier) {
  fps::BuildEnemy(root);
  auto& report = root.AddComponent<EnemyShotSound>();
  report.source = root.AddComponent<engine::AudioSource>();
  report.clip = sounds.Clip("enemy shot");
  // What is hit is what is drawn: the legs, the chest with its arms, the neck and the rifle
  // held across it, each a box where the guard's figure has it (the head is its own part below).
  if (auto* rigBody = root.GetComponent<engine::SphereCollider>()) {
    rigBody->SetEnabled(false);
    root.engine().Destroy(*rigBody);
  }
  for (const auto& [centre, size] : kGuardBody) {
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.center = centre;
    box.size = size;
  }
  // Each guard is dressed at random in one of the guard uniforms, never the hostage's clothes.
  auto& dress = root.AddComponent<RandomBody>();
  engine::GameObject* head = nullptr;
  for (const char* part : {"Torso", "Legs", "Head"}) {
    engine::GameObject& child = root.CreateChild(part);
    if (std::string_view(part) == "Head") head = &child;
    auto& piece = child.AddComponent<engine::Renderer>();
    piece.mesh = std::string("character ") + part;
    dress.meshes.emplace_back(piece);
  }
  dress.mats.assign(std::begin(kGuardMaterials), std::end(kGuardMaterials));
  // The head sits just above the body's sphere; a round there takes the head multiplier.
  if (head) {
    head->layer = fps::kCharacterLayer;
    head->transform().localPosition = {0.0f, 1.95f, 0.0f};
    head->AddComponent<engine::SphereCollider>().radius = 0.18f;
    auto& part = head->AddComponent<fps::BodyPartDamageReceiver>();
    part.damageMultiplier = headMultiplier;
    part.isHead = true;
  }
  // The legs below the body's sphere (drawn by the Legs part from the feet): a round there
  // slows the guard for good.
  {
    engine::GameObject& legs = root.CreateChild("LegsHit");
    legs.layer = fps::kCharacterLayer;
    legs.transform().localPosition = {0.0f, 0.45f, 0.0f};
    legs.AddComponent<engine::SphereCollider>().radius = 0.3f;
    auto& part = legs.AddComponent<fps::BodyPartDamageReceiver>();
    part.damageMultiplier = 0.6f;
    part.isLeg = true;
  }
  auto& reporter = root.AddComponent<NPCEnemey>();
  engine::Ref<NPCEnemey> reporterRef = &reporter;
  // The character's death is reported once, as it happens.
  root.GetComponent<fps::CharacterDamageReceiver>()->onDeath.AddListener([reporterRef] {
    if (!reporterRef) return;
    reporterRef->Dead();
    // The survival arena counts its kills for the pay-out at the end of its clock.
    if (auto* arena = reporterRef->engine().FindFirstActive<SurvivalFinish>()) {
      arena->EnemyKilled();
      // Survival has no end of rounds: each kill hands over a magazine for the weapon in hand.
      if (auto* player = reporterRef->engine().FindFirstActive<fps::Player>(); player && player->weapons)
        if (auto* weapon = player->weapons->CurrentWeapon()) weapon->AddReserve(weapon->magazineSize);
    }
  });
  auto& marker = root.AddComponent<kits::MinimapMarker>();
  marker.icon = "enemy";
  marker.SetEnabled(false);
}

void BuildEnvironment(engine::GameObject& root) {
  // Flat ground the mines settle on, and a ring of walls around the play area, far enough out
  // for the longest sniping distances. Each level's land (content/Land.h) is what is drawn
  // there: it lies on this ground where the level is played and buries the walls in its hills.
  auto& ground = root.CreateChild("Ground");
  ground.layer = fps::kGroundLayer;
  ground.transform().localPosition = {0, -0.5f, 0};
  ground.AddComponent<engine::BoxCollider>().size = {2 * kArenaHalfWidth + 40, 1, 2 * kArenaHalfWidth + 40};
  const float w = kArenaHalfWidth;
  const glm::vec3 walls[] = {{0, 2, w}, {0, 2, -w}, {w, 2, 0}, {-w, 2, 0}};
  int n = 0;
  for (const auto& at : walls) {
    auto& wall = root.CreateChild("Wall " + std::to_string(++n));
    wall.layer = fps::kGeometryLayer;
    wall.transform().localPosition = at;
    wall.AddComponent<engine::BoxCollider>().size = at.x == 0 ? glm::vec3{2 * w, 4, 1} : glm::vec3{1, 4, 2 * w};
    wall.AddComponent<engine::Renderer>().material = "stone";
  }
  auto& sun = root.CreateChild("Sun");
  sun.transform().localPosition = {0, 50, 0};
}

}  // namespace

void RegisterTemplates(engine::Engine& engine, const std::shared_ptr<const GameContent>& content) {
  auto& templates = engine.templates();
  // The catalogue keeps a copy of the player template and the content keeps the catalogue, so
  // the template must not own the content: that circle would never be freed.
  templates.Add({kPlayerTemplate, [weak = std::weak_ptr<const GameContent>(content)](engine::GameObject& root) {
                   if (const auto held = weak.lock()) BuildPlayer(root, *held);
                 }});
  templates.Add({kEnemyTemplate, [content](engine::GameObject& root) {
                   BuildEnemyCharacter(root, *content->sounds, content->weapons.headMultiplier);
                 }});
  templates.Add({kAdsManagerTemplate,
                 [content](engine::GameObject& root) { content->ads.ApplyTo(root.AddComponent<AdsManager>()); }});
  templates.Add({kEnvironmentTemplate, BuildEnvironment});
  templates.Add({kPreviewCameraTemplate, [](engine::GameObject& root) {
                   root.AddComponent<engine::Camera>();
                   auto& orbit = root.AddComponent<kits::OrbitCamera>();
                   orbit.distance = 3.5f;
                   orbit.pitch = 10.0f;
                 }});
}

}  // namespace content
