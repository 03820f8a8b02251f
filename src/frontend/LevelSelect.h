#pragma once
// Mission selection: the mode page (story or survival), the two story pages of mission
// buttons with their locks, the difficulty screen, free coins for a rewarded video and the
// way to weapon selection. The only screen outside a mission that starts the gameplay scene;
// before loading it writes everything that scene reads: map, game mode and mission number.

#include <memory>
#include <string>
#include <vector>

#include "ads/RewardReceivers.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneLoad.h"
#include "platform/engine/Ui.h"

class TopBarScript;
class InfoDialoge;

class LevelSelect : public engine::Component, public LevelSelectRewardReceiver {
 public:
  engine::Ref<engine::GameObject> levelSelectionScreen;  // this screen; taken from own object on the first frame
  engine::Ref<engine::Component> gearSelection;          // the weapon selection panel (a LoadoutScreen)
  engine::Ref<engine::GameObject> modeSelection;         // the mode page
  engine::Ref<engine::GameObject> storyOne, storyTwo;    // the story pages
  // Mission buttons in mission order: button i starts mission i + 1. Each carries a Button and
  // an Image; its lock marker is child 1 on story one, child 0 on story two.
  std::vector<engine::Ref<engine::GameObject>> levelsOfStoryOne, levelsOfStoryTwo;

 private:
  int levelCounter = 0;  // the mission number most recently chosen with LoadLevel

 public:
  engine::Ref<TopBarScript> topBar;
  engine::Ref<engine::GameObject> gameDifficultyScreen;
  engine::Ref<engine::Toggle> easyToggle, mediumToggle, HardToggle, ImpossibleToggle;
  engine::Ref<engine::AudioSource> buttonAudioSource;  // the click
  std::string storySceneName_One = "StoryOne_Levels";  // story one and survival
  std::string storySceneName_Two = "StoryTwo_Levels";
  std::shared_ptr<engine::AsyncOperation> ao;  // the running scene load
  engine::Ref<engine::GameObject> Loading;     // the loading overlay
  engine::Ref<engine::Image> loadingRadial;
  engine::Ref<engine::Text> loadingText;
  engine::Ref<InfoDialoge> infoDialoge;

  // Controls.
  void SetGameMode(int value);  // 1 = survival, anything else = story
  void SetMap(int value);       // 1 = story one, 2 = story two
  void LoadLevel(int id);       // mission number from 1
  void PlayLevel();
  void ActiveDifficultyScreen();
  void SetGameDifficulty(int id);  // 0 easy .. 3 impossible
  void CheckLocks();
  void GetFreeCoins();
  void CharacterSelection();  // opens the weapon selection panel

  void YesLevelSelectReward() override;
  void NoLevelSelectReward() override;

  void InitScreens();
  void InitGameDiff();
  void GameToggle(bool value);
  engine::Routine GameDifficulty();
  void GoogleRewardPlayer();
  engine::Routine LoadTheLevel(std::string sceneName);

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Click();
  void ShowStoryPageOfMap();
  void StartLoading(const std::string& sceneName);
};
