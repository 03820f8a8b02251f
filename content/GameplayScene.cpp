#include <glm/gtc/quaternion.hpp>

#include "content/BriefingHeading.h"
#include "content/GameContent.h"
#include "content/LevelGeometry.h"
#include "content/LevelScenery.h"
#include "content/MissionGoals.h"
#include "content/MissionPhaseReport.h"
#include "content/SceneKit.h"
#include "content/SkipOfferTimeout.h"
#include "content/SurvivalFinish.h"
#include "content/WeaponReadout.h"
#include "frontend/InfoDialoge.h"
#include "frontend/RateUs.h"
#include "frontend/SenstivitySettings.h"
#include "frontend/SliderSettings.h"
#include "mission/EnemyManager.h"
#include "mission/ExplosiveEnemy.h"
#include "mission/GameStateManager.h"
#include "mission/Hostage.h"
#include "mission/HideSceneObject.h"
#include "mission/Key.h"
#include "mission/LeveFailWaitRadial.h"
#include "mission/LevelLoader.h"
#include "mission/LevelManager.h"
#include "mission/MineExplosion.h"
#include "mission/PlayerUIManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/ExplosiveProp.h"
#include "platform/fps/Layers.h"
#include "platform/fps/MissionInput.h"
#include "platform/fps/Squad.h"
#include "platform/kits/CameraPathFollower.h"
#include "platform/kits/Minimap.h"
#include "platform/kits/Typewriter.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

void Mission(void (GameStateManager::*method)()) {
  if (auto* mission = GameStateManager::instance.get()) (mission->*method)();
}

void AddBarrel(GameObject& level, const glm::vec3& at, int n) {
  auto& barrel = level.CreateChild("Barrel " + std::to_string(n));
  barrel.layer = fps::kPropLayer;
  barrel.transform().localPosition = at;
  // A drum 1.2 m tall standing on its spot, drawn as the shape a round meets.
  auto& shape = barrel.AddComponent<engine::CylinderCollider>();
  shape.radius = 0.4f;
  shape.height = 1.2f;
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

void AddMine(GameObject& level, const glm::vec3& at, int n, const SoundBank& sounds) {
  auto& body = level.CreateChild("Mine " + std::to_string(n));
  body.layer = fps::kPropLayer;
  body.transform().localPosition = at;
  // The detection volume is the mine's first child; the body switches it on with itself.
  auto& detection = body.CreateChild("Detection");
  detection.layer = fps::kPropLayer;
  auto& sphere = detection.AddComponent<engine::SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 1.5f;
  detection.AddComponent<MineExplosion>().isRadiusCollider = true;
  detection.SetActive(false);
  auto& mine = body.AddComponent<MineExplosion>();
  body.AddComponent<engine::AudioSource>();
  body.AddComponent<engine::BoxCollider>().size = {0.4f, 0.15f, 0.4f};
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
  engine::TemplateRef base = engine.templates().Find(kEnemyTemplate);
  if (!base) return base;
  const GuardStats stats = data.guardStats;
  const bool survival = data.mode == 1;
  return std::make_shared<const engine::Template>(
      engine::Template{base->name, [base, stats, survival](GameObject& root) {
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
  auto& engine = level.engine();
  auto& squad = level.AddComponent<fps::Squad>();
  squad.maxAdvancing = data.maxAdvancing;
  squad.SetCoverPoints(data.cover);
  squad.flankRoutes = data.flankRoutes;
  int n = 0;
  for (const auto& guard : data.guards) {
    auto& enemy = engine.Instantiate(*enemies.enemyTemplate, guard.post, Yaw(guard.yaw), &level);
    enemy.name = "Enemy " + std::to_string(++n);
    enemy.GetComponent<fps::EnemyAI>()->patrol = guard.patrol;
  }
}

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
    follower.onPathEnd.AddListener([] { Mission(&GameStateManager::CutSceneCompleted); });
    auto& convoy = level.CreateChild(story == 1 ? "Convoy" : "Helicopter");
    auto& convoyLook = convoy.AddComponent<engine::Renderer>();
    convoyLook.material = "cut-scene prop";
    convoyLook.mesh = "vehicle";
    settings.cutSceneObjects.push_back(&convoy);
  } else {
    path.SetActive(false);
    camera.SetActive(false);
  }

  enemies.gameMode = static_cast<EnemyManager::Mode>(data.mode);
  if (enemies.gameMode == EnemyManager::Mode::Survival) level.AddComponent<SurvivalFinish>();
  auto& goals = level.AddComponent<MissionGoals>();
  goals.goals = data.goals;
  goals.survival = data.mode == 1;
  enemies.gameType = static_cast<EnemyManager::GameType>(data.gameType);
  enemies.killingType = static_cast<EnemyManager::KillingMode>(data.killing);
  enemies.enemyTemplate = GuardTemplate(engine, data);
  enemies.maxEnemies = data.maxEnemies;
  int n = 0;
  for (const auto& at : data.spawnPoints) {
    auto& point = level.CreateChild("EnemySpawn " + std::to_string(++n));
    point.transform().localPosition = at;
    enemies.enemyInsPoints.push_back(&point);
  }
  AddGuards(level, data, enemies);
  BuildLevelGeometry(level, data);
  BuildLevelScenery(level, data, scenery);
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
    key.AddComponent<Key>().hostage = &hostage;
    key.SetActive(false);  // revealed when the last guard is down
    enemies.hostage = &captive;
    enemies.key = &key;
  }
  return level;
}

// A panel of result controls shared by the completed and failed screens.
void AddLeavingButtons(GameObject& panel, bool withNext) {
  if (withNext) AddButton(panel, "Next", [] { Mission(&GameStateManager::NextButton); });
  AddButton(panel, "Retry", [] { Mission(&GameStateManager::RetryButton); });
  AddButton(panel, "Menu", [] { Mission(&GameStateManager::MainMenuButton); });
  AddButton(panel, "Missions", [] { Mission(&GameStateManager::LevelsButton); });
}

}  // namespace

void BuildGameplay(engine::Scene& scene, const GameContent& content, int story) {
  auto& engine = scene.engine();
  const StoryData& data = story == 1 ? content.storyOne : content.storyTwo;

  auto& audio = scene.CreateObject("Audio");
  const SoundBank& sounds = *content.sounds;
  auto& click = AddClickSource(audio, "ButtonSound", sounds.Clip("click"));
  auto& music = audio.CreateChild("Music").AddComponent<engine::AudioSource>();
  music.clip = sounds.Clip(story == 1 ? "coast theme" : "ashfall theme");
  music.loop = true;

  // The heads-up display objects the player rig takes when it spawns.
  auto& hudHolder = scene.CreateObject("PlayerUI");
  auto& ui = hudHolder.AddComponent<PlayerUIManager>();
  const auto hudObject = [&hudHolder](const char* name) -> GameObject* {
    auto& object = hudHolder.CreateChild(name);
    object.SetActive(false);
    return &object;
  };
  ui.canvasObj = hudObject("HudCanvas");
  ui.painFadeObj = hudObject("PainFade");
  ui.levelLoadFadeObj = hudObject("LoadFade");
  ui.healthUiObj = hudObject("Health");
  ui.healthUiObjShadow = hudObject("HealthShadow");
  ui.ammoUiObj = hudObject("Ammo");
  ui.ammoUiObjShadow = hudObject("AmmoShadow");
  ui.hungerUiObj = hudObject("Hunger");
  ui.hungerUiObjShadow = hudObject("HungerShadow");
  ui.thirstUiObj = hudObject("Thirst");
  ui.thirstUiObjShadow = hudObject("ThirstShadow");
  ui.helpGuiObj = hudObject("Help");
  ui.helpGuiObjShadow = hudObject("HelpShadow");
  ui.waveUiObj = hudObject("Wave");
  ui.waveUiObjShadow = hudObject("WaveShadow");
  ui.warmupUiObj = hudObject("Warmup");
  ui.warmupUiObjShadow = hudObject("WarmupShadow");
  ui.crosshairUiObj = hudObject("Crosshair");
  ui.crosshairUiRect = hudObject("CrosshairRect");
  ui.hitmarkerUiObj = hudObject("HitMarker");

  // Levels, all hidden; the loader shows the chosen one.
  std::vector<Ref<GameObject>> levels;
  for (const auto& mission : data.missions)
    levels.push_back(&BuildLevel(scene, mission, story, sounds, content.scenery.For(story, mission.mission)));
  auto& loader = scene.CreateObject("LevelLoader").AddComponent<LevelLoader>();
  loader.environment = engine.templates().Find(kEnvironmentTemplate);
  loader.levels = levels;

  auto& canvas = scene.CreateObject("Canvas");
  auto& controllerObject = scene.CreateObject("GameController");
  controllerObject.AddComponent<engine::AudioSource>();
  auto& game = controllerObject.AddComponent<GameStateManager>();

  auto& objective = Panel(canvas, "ObjectiveScreen", false);
  auto& heading = AddHeading(objective, "Heading", story == 1 ? "Iron Coast" : "Ashfall");
  heading.gameObject().AddComponent<BriefingHeading>().storyName = heading.text;
  auto& objectiveLine = objective.CreateChild("Objective");
  objectiveLine.AddComponent<engine::Text>();
  game.objectiveText = &objectiveLine.AddComponent<kits::Typewriter>();
  Ref<engine::Text> briefingGoals = &AddText(objective, "BriefingGoals", "");
  Ref<engine::Text> briefingBest = &AddText(objective, "BriefingBest", "");
  auto& play = AddButton(objective, "Play", [] { Mission(&GameStateManager::OkButton); });
  play.gameObject().SetActive(false);
  // Once the skip control is offered Play never is, so skipping also starts the mission.
  auto& skip = AddButton(objective, "Skip", [] { Mission(&GameStateManager::SkipCutSceneAndStart); });
  skip.gameObject().SetActive(false);

  auto& gameplay = Panel(canvas, "GameplayScreen", false);
  auto& message = AddText(gameplay, "Message", "");
  message.gameObject().SetActive(false);
  auto& readout = gameplay.CreateChild("WeaponReadout");
  readout.AddComponent<WeaponReadout>().text = &readout.AddComponent<engine::Text>();
  auto& zoomObject = gameplay.CreateChild("ZoomSetting");
  auto& zoom = zoomObject.AddComponent<SliderSettings>();
  // The maximum is no zoom and the magnification is the maximum over the value, so against the
  // weapons' minimums (6, 2, 8, 1) the starting rifle's scope reaches x4: a guard on a wall 75 m
  // out fills the reticle's inner marks, as a sniper expects.
  constexpr float kNoZoom = 24;
  zoom.slider = &AddSlider(zoomObject, "Zoom", 1, kNoZoom, false);
  zoom.slider->SetValue(kNoZoom);
  Ref<SliderSettings> zoomRef = &zoom;
  zoom.slider->onValueChanged.AddListener([zoomRef](float) { Call(zoomRef, &SliderSettings::OnChangeFunction); });

  auto& timeBar = Panel(canvas, "TimeBar", false);
  auto& clock = AddText(timeBar, "Clock", "");
  auto& pause = AddButton(canvas, "Pause", [] { Mission(&GameStateManager::PauseGame); });
  auto& minimap = Panel(canvas, "MiniMap", false);
  minimap.AddComponent<kits::MinimapCanvas>();

  auto& pauseMenu = ModalPanelObject(canvas, "PauseMenu", false);
  AddHeading(pauseMenu, "Heading", "Paused");
  AddButton(pauseMenu, "Resume", [] { Mission(&GameStateManager::ResumeGame); });
  auto& sound = AddToggle(pauseMenu, "Sound", true);
  auto& musicToggle = AddToggle(pauseMenu, "Music", true);
  sound.onValueChanged.AddListener([](bool) { Mission(&GameStateManager::Set_AmbientSound); });
  musicToggle.onValueChanged.AddListener([](bool) { Mission(&GameStateManager::Set_AmbientMusic); });
  Ref<SenstivitySettings> sensitivityRef = &AddSensitivitySetting(pauseMenu, click);
  AddLeavingButtons(pauseMenu, false);

  auto& completed = ModalPanelObject(canvas, "LevelCompleted", false);
  AddHeading(completed, "Heading", "Mission complete");
  auto& earned = AddText(completed, "CashEarned", "");
  // The goals' lines, written by the level's goals when the mission ends.
  Ref<engine::Text> starsLine = &AddText(completed, "Stars", "");
  std::vector<Ref<engine::Text>> goalLines;
  for (std::size_t i = 0; i < kMostGoals; ++i)
    goalLines.push_back(&AddText(completed, "Goal " + std::to_string(i + 1), ""));
  Ref<engine::Text> bestLine = &AddText(completed, "Best", "");
  for (auto* line : {starsLine.get(), bestLine.get()}) line->gameObject().SetActive(false);
  for (auto& line : goalLines) line->gameObject().SetActive(false);
  for (const auto& level : levels)
    if (auto* goals = level->GetComponent<MissionGoals>()) {
      goals->starsText = starsLine;
      goals->goalTexts = goalLines;
      goals->bestText = bestLine;
      goals->briefingGoals = briefingGoals;
      goals->briefingBest = briefingBest;
    }
  auto& doubleOffer = completed.CreateChild("DoubleReward");
  AddText(doubleOffer, "Offer", "Watch a video to double your pay.");
  auto& doubleButton = AddButton(doubleOffer, "Double reward", [] { Mission(&GameStateManager::DoubleRewardVideo); });
  AddLeavingButtons(completed, true);

  auto& failed = ModalPanelObject(canvas, "LevelFailed", false);
  AddHeading(failed, "Heading", "Mission failed");
  auto& timesUp = AddText(failed, "TimesUp", "");
  timesUp.gameObject().SetActive(false);
  auto& skipOffer = failed.CreateChild("SkipLevel");
  AddText(skipOffer, "Offer", "Watch a video to skip this mission.");
  // The offer's countdown ring, full each time the failed screen shows. It runs on game time:
  // it stands still behind a death's frozen screen and empties in 5 s after a time-out, when
  // the offer is withdrawn. Taking the offer halts it.
  auto& countdown = failed.AddComponent<LeveFailWaitRadial>();
  countdown.radial = &AddFill(skipOffer, "Countdown", 1);
  failed.AddComponent<SkipOfferTimeout>().offer = &skipOffer;
  Ref<LeveFailWaitRadial> countdownRef = &countdown;
  AddButton(skipOffer, "Skip mission", [countdownRef] {
    Call(countdownRef, &LeveFailWaitRadial::Stop);
    Mission(&GameStateManager::SkipLevelWatchVideo);
  });
  AddLeavingButtons(failed, false);

  auto& ratePrompt = ModalPanelObject(canvas, "RatePrompt", false);
  auto& rateUs = ratePrompt.AddComponent<RateUs>();
  Ref<HideSceneObject> putAway = &ratePrompt.AddComponent<HideSceneObject>();
  rateUs.links = content.links;
  auto& like = Panel(ratePrompt, "LikeScreen");
  auto& rate = Panel(ratePrompt, "RateScreen", false);
  rateUs.likeScreen = &like;
  rateUs.rateScreen = &rate;
  Ref<RateUs> rateRef = &rateUs;
  Ref<GameObject> likeRef = &like;
  Ref<GameObject> rateScreenRef = &rate;
  AddText(like, "Question", "Enjoying Longshot?");
  // The prompt's answers click as every menu control does.
  Ref<engine::AudioSource> promptClick = &click;
  AddButton(like, "Yes", Clicking(promptClick, [likeRef, rateScreenRef] {
              Show(likeRef, false);
              Show(rateScreenRef, true);
            }));
  AddButton(like, "No", Clicking(promptClick, [rateRef, putAway] {
              Call(rateRef, &RateUs::SetRatePref);
              Call(putAway, &HideSceneObject::HideThis);
            }));
  AddText(rate, "Question", "Would you rate us on the store?");
  AddButton(rate, "Rate", Clicking(promptClick, [rateRef] { Call(rateRef, &RateUs::RateUsButton); }));
  AddButton(rate, "Later", Clicking(promptClick, [putAway] { Call(putAway, &HideSceneObject::HideThis); }));
  AddButton(rate, "Never", Clicking(promptClick, [rateRef, putAway] {
              Call(rateRef, &RateUs::SetRatePref);
              Call(putAway, &HideSceneObject::HideThis);
            }));

  auto& infoObject = ModalPanelObject(canvas, "InfoDialog", false);
  Ref<InfoDialoge> infoRef = &AddInfoDialoge(infoObject, click);

  auto& loading = ModalPanelObject(canvas, "Loading", false);
  AddText(loading, "Caption", "Loading...");

  game.buttonAudioSource = &click;
  game.bgMusicAudioSource = &music;
  game.gameData = content.gameData;
  game.objectiveScreen = &objective;
  game.playButton = &play.gameObject();
  game.skipButton = &skip.gameObject();
  game.pauseButton = &pause.gameObject();
  game.timeBar = &timeBar;
  game.gameplayScreen = &gameplay;
  game.timeText = &clock;
  game.objectiveDuringGameplay = &message;
  game.winEffect = sounds.Clip("mission won");
  game.loseEffect = sounds.Clip("mission lost");
  game.alarm = sounds.Clip("ten seconds");
  game.gamePauseScreen = &pauseMenu;
  game.sensitivity = sensitivityRef;
  game.ambientSound = &sound;
  game.ambientMusic = &musicToggle;
  game.levelCompletedScreen = &completed;
  game.gameRateScreen = &ratePrompt;
  game.currentEarnedCash = &earned;
  game.doubleRewardBtn = &doubleButton.gameObject();
  game.levelFailScreen = &failed;
  game.timesUpText = &timesUp;
  game.skipLevel = &skipOffer;
  game.doubleReward = &doubleOffer;
  game.miniMap = &minimap;
  game.infoDialoge = infoRef;
  game.loading = &loading;
  // The shown level's goals keep their records inside the controller's outcome group.
  game.recordEnding = [levels](GameStateManager::Ending ending) {
    for (const auto& level : levels)
      if (level && level->activeInHierarchy())
        if (auto* goals = level->GetComponent<MissionGoals>()) goals->RecordEnding(ending);
  };
  auto& missionState = controllerObject.AddComponent<fps::MissionState>();
  Ref<GameStateManager> gameRef = &game;
  missionState.phase = [gameRef] { return gameRef ? MissionPhaseOf(*gameRef) : fps::MissionPhase::None; };
  missionState.zoomSlider = zoom.slider;
  // The objective screen opens when the level announces itself.
  objective.SetActive(false);
}

}  // namespace content
