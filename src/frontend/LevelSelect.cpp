/*
 * Runs the mission-choice pages and starts the gameplay scene. Each time the screen is enabled it
 * refreshes the locks from the stored progress, returns to the mode page and matches the toggles
 * to the stored difficulty. A choice goes into the player records first; then either the page
 * changes or LoadLevel stores the mission number and starts the load, so the map must be set
 * before LoadLevel reads it. Pay for a watched video arrives by two paths, the flag polled in
 * Update and the direct YesLevelSelectReward call, and both end in GoogleRewardPlayer.
 */
#include "frontend/LevelSelect.h"

#include <algorithm>

#include "frontend/FreeCoins.h"
#include "frontend/InfoDialoge.h"
#include "frontend/LoadoutScreen.h"
#include "frontend/TopBarScript.h"
#include "loading/LoadTheLevel.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerRecordsManager.h"

namespace {

using Prm = PlayerRecordsManager;

constexpr int kLevelSelectionCoinsPurpose = AdsManager::LevelSelectionPurpose;
constexpr int kSurvivalMode = 1;
constexpr int kSurvivalMission = 11;           // survival is played as mission 11 of story one
constexpr double kDifficultyCloseDelay = 0.6;  // seconds of game time

// Opens the first `unlocked` buttons and locks the rest: with 3 unlocked of 5, indices 0 to 2 open
// and 3 and 4 lock. A count beyond the list opens all of it, zero or less opens none, and empty
// slots are skipped but still use up an index.
void Lock(const std::vector<engine::Ref<engine::GameObject>>& buttons, int unlocked, int lockChild) {
  const int n = std::min(unlocked, static_cast<int>(buttons.size()));
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    engine::GameObject* button = buttons[static_cast<size_t>(i)].get();
    if (!button) continue;
    const bool open = i < n;
    // A marker at child 1 needs at least two children; a button with fewer keeps its children
    // untouched.
    if (button->childCount() > lockChild) button->GetChild(lockChild).SetActive(!open);
    if (auto* control = button->GetComponent<engine::Button>()) control->interactable = open;
    if (auto* image = button->GetComponent<engine::Image>()) image->SetEnabled(open);
  }
}

}  // namespace

void LevelSelect::OnEnable() {
  if (topBar) topBar->Initialization();
  CheckLocks();
  InitScreens();
  InitGameDiff();
}

void LevelSelect::Start() { levelSelectionScreen = &gameObject(); }

// Hiding the screen ends the wait of a difficulty choice before it unlocked the toggles;
// the next visit must still let the player choose.
void LevelSelect::OnDisable() { GameToggle(true); }

void LevelSelect::Update() {
  if (TakeRewardFlag(&AdsManager::levelSelectionReward)) GoogleRewardPlayer();
}

void LevelSelect::Click() {
  if (buttonAudioSource) buttonAudioSource->Play();
}

void LevelSelect::CheckLocks() {
  Lock(levelsOfStoryOne, Prm::GetLevelsOfStory_One(), 1);
  Lock(levelsOfStoryTwo, Prm::GetLevelsOfStory_Two(), 0);
}

void LevelSelect::InitScreens() {
  Show(modeSelection, true);
  Show(storyOne, false);
  Show(storyTwo, false);
  Show(gameDifficultyScreen, false);
}

// Switched from code, so no toggle handler runs: showing the stored choice is not a choice.
void LevelSelect::InitGameDiff() {
  engine::Ref<engine::Toggle> matching;
  switch (Prm::GetGameDifficulty()) {
    case 0: matching = easyToggle; break;
    case 1: matching = mediumToggle; break;
    case 2: matching = HardToggle; break;
    case 3: matching = ImpossibleToggle; break;
    // A stored value outside 0 to 3 leaves the toggles as they are.
    default: return;
  }
  if (matching) matching->SetIsOn(true);
}

void LevelSelect::GameToggle(bool value) {
  for (const auto* toggle : {&easyToggle, &mediumToggle, &HardToggle, &ImpossibleToggle})
    if (*toggle) (*toggle)->interactable = value;
}

void LevelSelect::SetGameMode(int value) {
  Click();
  // Written before the survival branch, because LoadLevel picks the story and scene from the
  // stored map.
  Prm::SetSMap(1);
  Prm::SetGameMode(value);
  if (value == kSurvivalMode) {
    LoadLevel(kSurvivalMission);  // the mode page stays under the loading overlay
    return;
  }
  Show(modeSelection, false);
  Show(storyOne, true);
}

void LevelSelect::SetMap(int value) {
  Click();
  Prm::SetSMap(value);
  ShowStoryPageOfMap();
  Show(gameDifficultyScreen, false);
}

void LevelSelect::ShowStoryPageOfMap() {
  const int map = Prm::GetMap();
  if (map == 1) {
    Show(storyOne, true);
    Show(storyTwo, false);
  } else if (map == 2) {
    Show(storyTwo, true);
    Show(storyOne, false);
  }
}

void LevelSelect::LoadLevel(int id) {
  Click();
  const int map = Prm::GetMap();
  // The number is stored before the load starts because the gameplay scene reads it. On map 2, id
  // 4 is saved as story two's current mission and storySceneName_Two is loaded; a map other than 1
  // or 2 loads nothing.
  if (map == 1) {
    levelCounter = id;
    Prm::SetCurrentLevelOfStoryOne(id);
    StartLoading(storySceneName_One);
  } else if (map == 2) {
    levelCounter = id;
    Prm::SetCurrentLevelOfStoryTwo(id);
    StartLoading(storySceneName_Two);
  }
}

void LevelSelect::PlayLevel() {
  // Before any mission was chosen the counter is 0, which is no mission: play the first one.
  const int mission = levelCounter >= 1 ? levelCounter : 1;
  Prm::SetCurrentLevelOfStoryOne(mission);
  StartLoading(storySceneName_One);
}

void LevelSelect::StartLoading(const std::string& sceneName) { StartCoroutine(LoadTheLevel(sceneName)); }

engine::Routine LevelSelect::LoadTheLevel(std::string sceneName) {
  // The leading :: selects the free function; without it the name would resolve to this member.
  return ::LoadTheLevel(LoadingScreen{ao, Loading, loadingRadial, loadingText}, std::move(sceneName));
}

void LevelSelect::ActiveDifficultyScreen() {
  Click();
  InitGameDiff();
}

void LevelSelect::SetGameDifficulty(int id) {
  Click();
  Prm::SetGameDifficulty(id);
  // Locked until GameDifficulty finishes its 0.6 second wait, so a second tap cannot start another
  // close while one is pending.
  GameToggle(false);
  StartCoroutine(GameDifficulty());
}

engine::Routine LevelSelect::GameDifficulty() {
  co_await engine::WaitSeconds{kDifficultyCloseDelay};
  ShowStoryPageOfMap();
  Show(gameDifficultyScreen, false);
  GameToggle(true);
}

void LevelSelect::GetFreeCoins() {
  Click();
  if (!AskForFreeCoinsVideo(kLevelSelectionCoinsPurpose, &AdsManager::ShowQuillRewardedVideoForLevelSelection))
    NoLevelSelectReward();
}

void LevelSelect::GoogleRewardPlayer() {
  Prm::SetCash(kFreeCoins);
  if (infoDialoge) infoDialoge->ShowInformation(kFreeCoinsMessage);
  if (topBar) topBar->Initialization();
}

void LevelSelect::YesLevelSelectReward() { GoogleRewardPlayer(); }

void LevelSelect::NoLevelSelectReward() {
  if (infoDialoge) infoDialoge->ShowInformation(kNoVideoMessage);
}

void LevelSelect::CharacterSelection() {
  Click();
  // Before Start has run the reference is still empty, so the component's own object stands in.
  engine::GameObject& screen = levelSelectionScreen ? *levelSelectionScreen : gameObject();
  if (auto* panel = AsLoadoutScreen(gearSelection)) panel->TakeMyReference(screen);
  screen.SetActive(false);
  if (gearSelection) gearSelection->gameObject().SetActive(true);
}
