#pragma once
// The gameplay scene's pieces, a builder each: a level from its data, the heads-up display
// objects, and the mission's screens. BuildGameplay makes every panel's object in drawing
// order and hands each builder its panel and the mission controller whose fields it sets.

#include <vector>

#include "content/GameContent.h"
#include "content/LevelScenery.h"
#include "mission/GameStateManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"

class PlayerUIManager;

namespace content {

// Calls `method` on the scene's mission controller, when there is one: what a control does.
inline void CallMission(void (GameStateManager::*method)()) {
  if (auto* mission = GameStateManager::instance.get()) (mission->*method)();
}

// One mission's level object, hidden: geometry, spawn point, guards, barrels, mines, hostage.
engine::GameObject& BuildLevel(engine::Scene& scene, const MissionData& data, int story, const SoundBank& sounds,
                               const MissionScenery& scenery);

// The heads-up display objects the player rig takes when it spawns, hidden.
void BuildPlayerUi(engine::GameObject& hudHolder, PlayerUIManager& ui);

// The lines the shown level's goals write on the briefing and on the completed screen.
struct GoalLines {
  engine::Ref<engine::Text> briefingGoals, briefingBest;  // on the briefing
  engine::Ref<engine::Text> stars, best;                  // on the completed screen
  std::vector<engine::Ref<engine::Text>> goals;           // one per goal, on the completed screen
};

// The briefing: the story's heading, the typed objective, the goals, Play and Skip.
void BuildObjectiveScreen(engine::GameObject& objective, GameStateManager& game, int story, GoalLines& lines);
// The screen during play: the mission's message, the weapon read-out and the zoom slider.
engine::Slider& BuildGameplayScreen(engine::GameObject& gameplay, GameStateManager& game);
void BuildPauseMenu(engine::GameObject& pauseMenu, GameStateManager& game, engine::AudioSource& click);
// Next (when `withNext`), Retry, Menu and Missions: the ways out of a mission's screens.
void AddLeavingButtons(engine::GameObject& panel, bool withNext);
void BuildCompletedScreen(engine::GameObject& completed, GameStateManager& game, GoalLines& lines);
void BuildFailedScreen(engine::GameObject& failed, GameStateManager& game);
void BuildRatePrompt(engine::GameObject& ratePrompt, GameStateManager& game, const StoreLinks& links,
                     engine::AudioSource& click);

}  // namespace content
