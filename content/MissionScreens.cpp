/*
 * Builds the screens of a mission: the HUD's objects, the briefing, the play screen and the pause
 * menu. Each builder adds widgets under the object it is given and stores references to them in
 * the controller or the player's UI manager. The buttons and the pause toggles go the other way,
 * reaching the controller through CallMission with the method to run. MissionPhaseOf reads the
 * mission's phase from whether the screens and the Play button bound here are shown, so their
 * starting visibility matters.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "content/BriefingHeading.h"
#include "content/GameplayPanels.h"
#include "content/SceneKit.h"
#include "content/WeaponReadout.h"
#include "frontend/SenstivitySettings.h"
#include "frontend/SliderSettings.h"
#include "mission/PlayerUIManager.h"
#include "platform/engine/Engine.h"
#include "platform/fps/PlayerInput.h"
#include "platform/kits/Typewriter.h"

namespace content {

using engine::GameObject;
using engine::Ref;

// Gives each HUD field an empty child object that starts switched off. These objects carry no text
// or image here; they let the manager's references point at something real.
void BuildPlayerUi(GameObject& hudHolder, PlayerUIManager& ui) {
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
}

void BuildObjectiveScreen(GameObject& objective, GameStateManager& game, int story, GoalLines& lines) {
  auto& heading = AddHeading(objective, "Heading", story == 1 ? "Iron Coast" : "Ashfall");
  // Takes the heading's text as built, so the story's name is kept apart from what the heading may
  // show later.
  heading.gameObject().AddComponent<BriefingHeading>().storyName = heading.text;
  auto& objectiveLine = objective.CreateChild("Objective");
  objectiveLine.AddComponent<engine::Text>();
  // The controller is given the Typewriter and not the Text beside it, so the objective is typed
  // out.
  game.objectiveText = &objectiveLine.AddComponent<kits::Typewriter>();
  lines.briefingGoals = &AddText(objective, "BriefingGoals", "");
  lines.briefingBest = &AddText(objective, "BriefingBest", "");
  auto& play = AddButton(objective, "Play", [] { CallMission(&GameStateManager::OkButton); });
  // Must start hidden: in a level with a cut-scene, a visible Play button makes MissionPhaseOf
  // report Objective instead of Cutscene.
  play.gameObject().SetActive(false);
  // Once the skip control is offered Play never is, so skipping also starts the mission.
  auto& skip = AddButton(objective, "Skip", [] { CallMission(&GameStateManager::SkipCutSceneAndStart); });
  skip.gameObject().SetActive(false);

  game.objectiveScreen = &objective;
  game.playButton = &play.gameObject();
  game.skipButton = &skip.gameObject();
}

engine::Slider& BuildGameplayScreen(GameObject& gameplay, GameStateManager& game) {
  auto& message = AddText(gameplay, "Message", "");
  // Starts hidden, and the controller gets its reference below.
  message.gameObject().SetActive(false);
  auto& readout = gameplay.CreateChild("WeaponReadout");
  readout.AddComponent<WeaponReadout>().text = &readout.AddComponent<engine::Text>();
  auto& zoomObject = gameplay.CreateChild("ZoomSetting");
  auto& zoom = zoomObject.AddComponent<SliderSettings>();
  // The maximum is no zoom; each rifle's scope maps the value to its power (x1 at the maximum,
  // its full power at the minimum the weapon sets), and the slider says that power.
  constexpr float kNoZoom = 24;
  zoom.slider = &AddSlider(zoomObject, "Zoom", 1, kNoZoom, false);
  // Set before the listener is added further down, so giving the slider its starting value does
  // not run OnChangeFunction.
  zoom.slider->SetValue(kNoZoom);
  Ref<engine::Slider> zoomSlider = zoom.slider;
  zoom.slider->valueText = [zoomSlider](float value) {
    // The player's input is looked up at each call and not stored, so the text follows whichever
    // player is active. With none it reads "x1.0"; a power of 4.26 reads "x4.3".
    const auto* input = zoomSlider ? zoomSlider->engine().FindFirstActive<fps::PlayerInput>() : nullptr;
    char shown[16];
    std::snprintf(shown, sizeof shown, "x%.1f", static_cast<double>(input ? input->MagnificationAt(value) : 1.0f));
    return std::string(shown);
  };
  Ref<SliderSettings> zoomRef = &zoom;
  zoom.slider->onValueChanged.AddListener([zoomRef](float) { Call(zoomRef, &SliderSettings::OnChangeFunction); });

  game.gameplayScreen = &gameplay;
  game.objectiveDuringGameplay = &message;
  return *zoom.slider;
}

// The toggle listeners drop the new value they are passed. The controller holds both toggles
// through the fields set at the end and can read their state there.
void BuildPauseMenu(GameObject& pauseMenu, GameStateManager& game, engine::AudioSource& click) {
  AddHeading(pauseMenu, "Heading", "Paused");
  AddButton(pauseMenu, "Resume", [] { CallMission(&GameStateManager::ResumeGame); });
  auto& sound = AddToggle(pauseMenu, "Sound", true);
  auto& musicToggle = AddToggle(pauseMenu, "Music", true);
  sound.onValueChanged.AddListener([](bool) { CallMission(&GameStateManager::Set_AmbientSound); });
  musicToggle.onValueChanged.AddListener([](bool) { CallMission(&GameStateManager::Set_AmbientMusic); });
  Ref<SenstivitySettings> sensitivityRef = &AddSensitivitySetting(pauseMenu, click);
  AddLeavingButtons(pauseMenu, false);

  game.gamePauseScreen = &pauseMenu;
  game.sensitivity = sensitivityRef;
  game.ambientSound = &sound;
  game.ambientMusic = &musicToggle;
}

}  // namespace content
