/*
 * Builds one story's scene: sound, heads-up display, a hidden level per mission, the canvas panels
 * and the mission controller that ties them together. The controller is made before the screens
 * because their builders take it and set its fields; the fields left over are set once the objects
 * they point to exist. The functions given to the controller and to MissionState run after the
 * build, so they capture Refs, not references to locals.
 */
#include <vector>

#include "content/GameContent.h"
#include "content/GameplayPanels.h"
#include "content/MissionGoals.h"
#include "content/MissionPhaseReport.h"
#include "content/SceneKit.h"
#include "frontend/InfoDialoge.h"
#include "mission/GameStateManager.h"
#include "mission/LevelLoader.h"
#include "mission/PlayerUIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/fps/MissionInput.h"
#include "platform/kits/Minimap.h"

namespace content {

using engine::GameObject;
using engine::Ref;

void BuildGameplay(engine::Scene& scene, const GameContent& content, int story) {
  auto& engine = scene.engine();
  // Any story number other than 1 gets the second story's missions and, below, its theme.
  const StoryData& data = story == 1 ? content.storyOne : content.storyTwo;

  auto& audio = scene.CreateObject("Audio");
  const SoundBank& sounds = *content.sounds;
  auto& click = AddClickSource(audio, "ButtonSound", sounds.Clip("click"));
  auto& music = audio.CreateChild("Music").AddComponent<engine::AudioSource>();
  music.clip = sounds.Clip(story == 1 ? "coast theme" : "ashfall theme");
  music.loop = true;
  music.music = true;

  // The heads-up display objects the player rig takes when it spawns.
  auto& hudHolder = scene.CreateObject("PlayerUI");
  BuildPlayerUi(hudHolder, hudHolder.AddComponent<PlayerUIManager>());

  // Levels, all hidden; the loader shows the chosen one.
  std::vector<Ref<GameObject>> levels;
  // Levels keep the order of the mission list, but scenery is looked up by the mission's own
  // number, not by its place in that list.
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
  // Two builders fill this, the briefing here and the completed screen further down, so it can go
  // to the levels only after both have run.
  GoalLines goalLines;
  BuildObjectiveScreen(objective, game, story, goalLines);
  auto& gameplay = Panel(canvas, "GameplayScreen", false);
  engine::Slider& zoomSlider = BuildGameplayScreen(gameplay, game);

  auto& timeBar = Panel(canvas, "TimeBar", false);
  auto& clock = AddText(timeBar, "Clock", "");
  // The controller is looked up when the button is pressed, so the function captures nothing and a
  // press without a controller does nothing.
  auto& pause = AddButton(canvas, "Pause", [] { CallMission(&GameStateManager::PauseGame); });
  auto& minimap = Panel(canvas, "MiniMap", false);
  minimap.AddComponent<kits::MinimapCanvas>();

  auto& pauseMenu = ModalPanelObject(canvas, "PauseMenu", false);
  BuildPauseMenu(pauseMenu, game, click);

  auto& completed = ModalPanelObject(canvas, "LevelCompleted", false);
  BuildCompletedScreen(completed, game, goalLines);
  // All the levels share the same text objects, which works because the loader shows one level at
  // a time. A level without goals is passed over.
  for (const auto& level : levels)
    if (auto* goals = level->GetComponent<MissionGoals>()) {
      goals->starsText = goalLines.stars;
      goals->goalTexts = goalLines.goals;
      goals->bestText = goalLines.best;
      goals->briefingGoals = goalLines.briefingGoals;
      goals->briefingBest = goalLines.briefingBest;
    }

  auto& failed = ModalPanelObject(canvas, "LevelFailed", false);
  BuildFailedScreen(failed, game);

  auto& ratePrompt = ModalPanelObject(canvas, "RatePrompt", false);
  BuildRatePrompt(ratePrompt, game, content.links, click);

  auto& infoObject = ModalPanelObject(canvas, "InfoDialog", false);
  Ref<InfoDialoge> infoRef = &AddInfoDialoge(infoObject, click);

  auto& loading = ModalPanelObject(canvas, "Loading", false);
  AddText(loading, "Caption", "Loading...");

  game.buttonAudioSource = &click;
  game.bgMusicAudioSource = &music;
  game.gameData = content.gameData;
  game.pauseButton = &pause.gameObject();
  game.timeBar = &timeBar;
  game.timeText = &clock;
  game.winEffect = sounds.Clip("mission won");
  game.loseEffect = sounds.Clip("mission lost");
  game.alarm = sounds.Clip("ten seconds");
  game.miniMap = &minimap;
  game.infoDialoge = infoRef;
  game.loading = &loading;
  // The shown level's goals keep their records inside the controller's outcome group.
  game.recordEnding = [levels](GameStateManager::Ending ending) {
    // The list was copied into the function, as the local one ends with the build. Only a level
    // active in the hierarchy records the ending, so the hidden missions keep their records as
    // they were.
    for (const auto& level : levels)
      if (level && level->activeInHierarchy())
        if (auto* goals = level->GetComponent<MissionGoals>()) goals->RecordEnding(ending);
  };
  auto& missionState = controllerObject.AddComponent<fps::MissionState>();
  Ref<GameStateManager> gameRef = &game;
  // The Ref turns false once the controller is destroyed, and the phase is then None rather than a
  // read of a dead object.
  missionState.phase = [gameRef] { return gameRef ? MissionPhaseOf(*gameRef) : fps::MissionPhase::None; };
  missionState.zoomSlider = &zoomSlider;
  // The objective screen opens when the level announces itself.
  objective.SetActive(false);
}

}  // namespace content
