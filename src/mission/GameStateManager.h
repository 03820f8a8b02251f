#pragma once
// The controller of one mission, one per gameplay scene: briefing, cut-scene, spawn, clock,
// pause, messages and the sound switches; then the outcome, the pay-out, unlocks, rewarded
// videos, interstitials and the way out of the mission.

#include <functional>
#include <memory>
#include <string>

#include "ads/RewardReceivers.h"
#include "frontend/InfoDialoge.h"
#include "frontend/SenstivitySettings.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Ui.h"
#include "platform/kits/Typewriter.h"
#include "profile/GameData.h"

class LevelManager;

class GameStateManager : public engine::Component, public MissionRewardReceiver {
 public:
  engine::Ref<engine::AudioSource> buttonAudioSource;   // clicks; its object is the sound switch
  engine::Ref<engine::AudioSource> bgMusicAudioSource;  // music; its object is the music switch
  std::shared_ptr<const GameData> gameData;             // the catalogue
  engine::Ref<engine::GameObject> playerSpawnPosition;  // copied from the level
  engine::Ref<engine::GameObject> objectiveScreen;
  engine::Ref<engine::GameObject> playButton;  // shown when the mission may start
  engine::Ref<engine::GameObject> skipButton;  // shown when a cut-scene may be skipped
  engine::Ref<kits::Typewriter> objectiveText;
  bool isSkippedCutScene = false;  // the way out of the briefing was offered; cleared on activation
  engine::Ref<LevelManager> currentActiveLevel;
  engine::Ref<engine::GameObject> pauseButton;
  engine::Ref<engine::GameObject> timeBar;
  engine::Ref<engine::GameObject> gameplayScreen;
  bool useTimeLimit = false;                          // copied from the level
  bool haveCutScene = false;                          // copied from the level
  engine::Ref<engine::Text> timeText;                 // mm:ss
  engine::Ref<engine::Text> objectiveDuringGameplay;  // transient messages during play
  float seconds = 59.0f;                              // seconds part of the remaining time
  float minutes = 0.0f;                               // minutes part of the remaining time
  engine::Ref<engine::AudioSource> source;            // this object's source, taken on the first frame
  engine::AudioClipRef winEffect;
  engine::AudioClipRef loseEffect;
  engine::AudioClipRef alarm;  // ten seconds left
  bool alarmCheck = false;     // the alarm has sounded in this mission
  engine::Ref<engine::GameObject> gamePauseScreen;
  bool timeCheck = false;  // the mission clock runs
  engine::Ref<SenstivitySettings> sensitivity;
  engine::Ref<engine::Toggle> ambientSound;
  engine::Ref<engine::Toggle> ambientMusic;
  engine::Ref<engine::GameObject> levelCompletedScreen;
  engine::Ref<engine::GameObject> gameRateScreen;
  int levelCash = 0;                            // the mission's base reward, from the catalogue
  int cashForCurrentLevel = 0;                  // extra cash earned in this mission
  engine::Ref<engine::Text> currentEarnedCash;  // "Cash earned : " and the amount
  engine::Ref<engine::GameObject> doubleRewardBtn;
  engine::Ref<engine::GameObject> levelFailScreen;
  engine::Ref<engine::Text> timesUpText;         // "Time Over." after a time-out
  engine::Ref<engine::GameObject> skipLevel;     // the skip-mission offer
  engine::Ref<engine::GameObject> doubleReward;  // the double-reward offer
  engine::Ref<engine::GameObject> miniMap;       // carries the minimap display
  bool useMinimap = false;                       // copied from the level
  engine::Ref<InfoDialoge> infoDialoge;
  std::string canvasSceneName = "Menus";
  engine::Ref<engine::GameObject> loading;  // plain overlay while the next scene loads

  // How a mission ended, for the records kept beside the game's own outcome.
  enum class Ending { Won, Skipped, SurvivalPaid, Died };
  // Called inside the store group that writes the outcome (a won or skipped mission's unlock
  // and pay, a survival's pay), so whatever it writes lands with the outcome or not at all; a
  // death writes no group of the game's, so what it keeps is a group of its own. Empty:
  // nothing more is kept.
  std::function<void(Ending)> recordEnding;

  static engine::Ref<GameStateManager> instance;  // this scene's controller
  // Both live for the whole run, across scene loads.
  static int rateScreenCounter;  // finished missions of this run, from 1; the rate prompt shows when even
  static int adsCounter;         // 0: the Quill network's turn for an interstitial, 1: the others'

  // Briefing and start.
  void SetCurrentLevelObjective(LevelManager& currentLevel);
  void ShowSkipButton();
  void CutSceneCompleted();
  void SkipCutScene();
  void OkButton();
  // The skip control's action: a skipped cut-scene starts the mission, as Play does.
  void SkipCutSceneAndStart();

  void TimeDown();
  void PauseGame();
  void ResumeGame();

  void SetObjectiveInGameplay(const std::string& s);
  void SetObjectiveInGameplay(const std::string& s, float hideTime);  // hideTime: seconds of game time

  void InitializeSettings();
  void Set_AmbientSound();
  void Set_AmbientMusic();

  void SetTrue(const engine::Ref<engine::GameObject>& target);
  void SetFalse(const engine::Ref<engine::GameObject>& target);
  void ToggleObject(const engine::Ref<engine::GameObject>& target);

  // Outcomes. The float overloads stop the clock and run the outcome after `time` seconds.
  void LevelCompleted(float time);
  void LevelCompleted();
  void LevelFailed(float time);
  void LevelFailed();
  void TimeFailed();
  void SurvivalComplete(float time, int enemyKillCounter);
  void CalculateCashForLevel(int c);

  // Rewarded videos.
  void DoubleRewardVideo();
  void SkipLevelWatchVideo();
  void DoubleTheReward() override;
  void SkipTheLevel() override;
  void RewardedVideoFailed() override;

  // Leaving the mission.
  void RetryButton();
  void NextButton();
  void MainMenuButton();
  void LevelsButton();

  bool missionCompleted() const { return completed_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void HideObjGPText();
  void TurnSound();
  void TurnMusic();
  void SpawnPlayer();
  void GoogleRewardDouble();
  void PayDoubleReward();
  void DisplayAds();
  void ShowRatePromptIfDue();
  // The won or failed screen comes up: a screen change, where the profile's put-off upkeep runs.
  void ShowMissionEnd(const engine::Ref<engine::GameObject>& screen);
  void LeaveFor(const std::string& sceneName);
  void StopPendingOutcomes();
  void ReloadGameplayScene();
  bool NextMissionExists(int map, int nextMission) const;
  engine::Routine SurvivalPayout(float time, int enemyKillCounter);

  bool completed_ = false;        // a mission pays, unlocks and reports once
  bool outcomeReported_ = false;  // a win, loss or pay-out was reported: resuming keeps the clock stopped
  bool doubled_ = false;          // a mission's reward is doubled once
  bool skipping_ = false;         // a rewarded video is skipping the mission
};
