/*
 * Runs one mission from briefing to exit. SetCurrentLevelObjective copies the level's settings in,
 * OkButton starts the clock and wakes the enemies, and an outcome method stops the clock and
 * raises a result screen, with the pay going through PlayerRecordsManager. Delayed outcomes wait
 * as Invoke or coroutine work, which the leaving methods cancel before they load a scene.
 * timeCheck gates the countdown, and outcomeReported_ keeps a resume from restarting it.
 */
#include "mission/GameStateManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <vector>

#include "ads/AdsManager.h"
#include "mission/EnemyManager.h"
#include "mission/LevelLoader.h"
#include "mission/LevelManager.h"
#include "mission/StoryMission.h"
#include "platform/adsdk/Quill.h"
#include "platform/engine/Engine.h"
#include "platform/fps/Player.h"
#include "platform/kits/MinimapCanvas.h"
#include "profile/PlayerRecordsManager.h"

engine::Ref<GameStateManager> GameStateManager::instance;
// Starts at 1 and is tested before it is raised, so the first finished mission shows no prompt and
// the second does.
int GameStateManager::rateScreenCounter = 1;
int GameStateManager::adsCounter = 0;

namespace {

// One second of game time takes ten million real seconds at this scale.
constexpr float kResultTimeScale = 1e-7f;  // the result screens all but stop the game

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

// A float in its shortest plain decimal form: 2 reads "2", 1.5 reads "1.5".
std::string ShortestDecimal(float value) {
  // Room for any finite float in fixed form: the largest has 39 digits.
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  // to_chars writes no terminating zero, so the string is built from the two pointers.
  return std::string(buffer, end);
}

std::string CashEarned(long long amount) { return "Cash earned : " + std::to_string(amount); }

}  // namespace

// ---------------------------------------------------------------- engine moments

void GameStateManager::Awake() {
  instance = this;
  MissionRewardReceiver::SetCurrent(*this);
}

void GameStateManager::OnEnable() {
  InitializeSettings();
  // ShowSkipButton and CutSceneCompleted both refuse once this is set, so each activation has to
  // clear it.
  isSkippedCutScene = false;
}

void GameStateManager::Start() {
  timeCheck = false;
  source = GetComponent<engine::AudioSource>();
  // Hidden until OkButton starts the mission; the time bar then returns only if the level has a
  // limit.
  Show(timeBar, false);
  Show(pauseButton, false);
  Show(gameplayScreen, false);
}

void GameStateManager::Update() {
  // Comes before the ads lookup, whose early return would otherwise stop the countdown in a game
  // without an ads manager.
  if (useTimeLimit) TimeDown();
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  // Polled every frame. The flag is lowered before the call, so one raised flag acts once.
  if (ads->doubleReward) {
    ads->doubleReward = false;
    GoogleRewardDouble();
  }
  if (ads->skipLevel) {
    ads->skipLevel = false;
    SkipTheLevel();
  }
}

// ---------------------------------------------------------------- briefing and start

void GameStateManager::SetCurrentLevelObjective(LevelManager& currentLevel) {
  engine::Time::SetTimeScale(1.0f);
  currentActiveLevel = currentLevel;
  haveCutScene = currentLevel.haveCutScene;
  useTimeLimit = currentLevel.useTime;
  seconds = currentLevel.seconds;
  minutes = currentLevel.minutes;
  useMinimap = currentLevel.useMinimap;
  playerSpawnPosition = currentLevel.playerInsPos;
  Show(objectiveScreen, true);

  const int map = PlayerRecordsManager::GetMap();
  // On a map other than 1 or 2 the briefing text and levelCash stay as they are.
  if (map == 1 || map == 2) {
    const int n = CurrentMissionOf(map);
    // A mission the catalogue does not cover is briefed without text or reward.
    if (!gameData) {
      engine().log().Line("GameStateManager: no catalogue");
    } else if (auto objective = gameData->ObjectiveFor(map, n)) {
      if (objectiveText) objectiveText->Type(*objective);
      if (auto cash = gameData->CashFor(map, n)) levelCash = *cash;
    }
  }

  // Without a cut-scene the level is told at once and the player already stands in the scene
  // behind the briefing. With one, both wait for OkButton.
  if (!haveCutScene) {
    currentLevel.CutSceneCompleted();
    SpawnPlayer();
    Show(playButton, true);
    return;
  }
  // A cut-scene that must be watched never schedules the skip button, which leaves
  // CutSceneCompleted to offer the way on. Otherwise a cutSceneSkipTime of 4 brings the button
  // after four seconds, unless the cut-scene has ended by then.
  if (!currentLevel.mustWatch)
    Invoke(&GameStateManager::ShowSkipButton, static_cast<float>(currentLevel.cutSceneSkipTime));
}

void GameStateManager::SpawnPlayer() {
  if (!gameData || !gameData->playerTemplate) {
    engine().log().Line("GameStateManager: no player template to spawn");
    return;
  }
  const engine::Template& player = *gameData->playerTemplate;
  if (playerSpawnPosition) {
    const engine::Transform& at = playerSpawnPosition->transform();
    engine().Instantiate(player, at.position(), at.rotation());
  } else {
    engine().log().Line("GameStateManager: no spawn point; the player starts where the template puts it");
    engine().Instantiate(player);
  }
  if (!useMinimap) return;
  // Looked up after the spawn, so that the new player can be found.
  auto* rig = engine().FindFirstActive<fps::Player>();
  // Without a cut-scene this runs before OkButton shows the minimap, so the display may still be
  // inactive here.
  auto* map = miniMap ? miniMap->GetComponentInChildren<kits::MinimapCanvas>(true) : nullptr;
  if (rig && map) map->SetTarget(rig->transform());
}

void GameStateManager::ShowSkipButton() {
  if (isSkippedCutScene) return;
  isSkippedCutScene = true;
  Show(skipButton, true);
}

// Shares its flag with ShowSkipButton: whichever comes first offers its button and the other does
// nothing. If the skip button is already up, it stays the way into the mission.
void GameStateManager::CutSceneCompleted() {
  if (isSkippedCutScene) return;
  isSkippedCutScene = true;
  Show(playButton, true);
}

void GameStateManager::SkipCutScene() {
  Show(skipButton, false);
  engine::Time::SetTimeScale(1.0f);
}

void GameStateManager::SkipCutSceneAndStart() {
  SkipCutScene();
  OkButton();
}

void GameStateManager::OkButton() {
  // Lets TimeDown count from here on; time spent on the briefing costs the player nothing.
  timeCheck = true;
  Show(timeBar, useTimeLimit);
  Show(miniMap, useMinimap);
  Show(pauseButton, true);
  Show(objectiveScreen, false);
  // Only for a cut-scene: without one, SetCurrentLevelObjective has already done both steps, and
  // repeating them would put a second player in the scene.
  if (haveCutScene) {
    if (currentActiveLevel) currentActiveLevel->CutSceneCompleted();
    SpawnPlayer();
  }
  Show(gameplayScreen, true);
  // The enemies wake last, after the player has been spawned on either path.
  if (EnemyManager::instance)
    EnemyManager::instance->ActivateAllEnemies();
  else
    engine().log().Line("GameStateManager: no enemy manager in the scene");
  if (AdsManager::instance) AdsManager::instance->ShowFacebookBanner();
}

// ---------------------------------------------------------------- clock and pause

void GameStateManager::TimeDown() {
  if (!timeCheck) return;
  // Borrows a minute: minutes 2 and seconds 0 become 1 and 59, and the text follows on the next
  // frame. With less than a minute to borrow both parts go to zero, and the last test below ends
  // the mission in the same frame. A limit that starts at 0 and 0 takes that path.
  if (seconds <= 0.0f) {
    seconds = 59.0f;
    if (minutes >= 1.0f) {
      minutes -= 1.0f;
    } else {
      seconds = 0.0f;
      minutes = 0.0f;
      SetText(timeText, "0:00");
    }
  } else {
    seconds -= engine::Time::deltaTime();
    const std::string minutesText = (minutes < 10.0f ? "0" : "") + ShortestDecimal(minutes);
    // The last frame of a minute may dip below zero; it reads as :00, never as :0-1.
    const int wholeSeconds = std::max(0, static_cast<int>(std::floor(seconds)));
    // Padding tests the unrounded seconds, which agrees with the floor: 9.9 reads "09" and 10.0
    // reads "10". Five minutes and 7.4 seconds read "05:07".
    const std::string secondsText = (seconds < 10.0f ? "0" : "") + std::to_string(wholeSeconds);
    SetText(timeText, minutesText + ":" + secondsText);
  }
  // alarmCheck limits the sound to one play, as the condition stays true for the rest of the
  // countdown. A limit of ten seconds or less sounds it on the first counted frame.
  if (minutes <= 0.0f && seconds <= 10.0f && !alarmCheck) {
    alarmCheck = true;
    if (source) source->PlayOneShot(alarm);
  }
  // TimeFailed clears timeCheck, so the next frame returns at the top and the lose effect is not
  // started again.
  if (minutes <= 0.0f && seconds <= 0.0f) {
    if (source) source->PlayOneShot(loseEffect);
    TimeFailed();
  }
}

void GameStateManager::PauseGame() {
  Show(gamePauseScreen, true);
  // At scale 0 deltaTime is 0 too, so the countdown subtracts nothing although timeCheck stays
  // set.
  engine::Time::SetTimeScale(0.0f);
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  ads->HideFacebookBanner();
  ads->ShowFacebookOrAdmobInterstitial();
}

void GameStateManager::ResumeGame() {
  engine::Time::SetTimeScale(1.0f);
  // A clock an outcome stopped stays stopped: a time-out must not land on a decided mission.
  timeCheck = !outcomeReported_;
  Show(gamePauseScreen, false);
  if (AdsManager::instance) AdsManager::instance->ShowFacebookBanner();
}

// ---------------------------------------------------------------- messages and switches

void GameStateManager::SetObjectiveInGameplay(const std::string& s) {
  if (!objectiveDuringGameplay) return;
  objectiveDuringGameplay->text = "";
  objectiveDuringGameplay->text = s;
  objectiveDuringGameplay->gameObject().SetActive(true);
}

void GameStateManager::SetObjectiveInGameplay(const std::string& s, float hideTime) {
  SetObjectiveInGameplay(s);
  // An earlier pending hide stays: it also hides this message when it falls due.
  Invoke(&GameStateManager::HideObjGPText, hideTime);
}

void GameStateManager::HideObjGPText() {
  if (!objectiveDuringGameplay) return;
  objectiveDuringGameplay->text = "";
  objectiveDuringGameplay->gameObject().SetActive(false);
}

void GameStateManager::InitializeSettings() {
  // 3 is the stored value for on; the setters below write 0 for off, and any other value also
  // reads as off.
  if (ambientSound) ambientSound->SetIsOn(PlayerRecordsManager::GetAmbientSound() == 3);
  if (ambientMusic) ambientMusic->SetIsOn(PlayerRecordsManager::GetAmbientMusic() == 3);
  if (sensitivity) sensitivity->Init();
  TurnSound();
  TurnMusic();
}

void GameStateManager::TurnSound() {
  // Sound is switched by activating or deactivating the whole object that carries the source.
  if (buttonAudioSource && ambientSound) buttonAudioSource->gameObject().SetActive(ambientSound->isOn());
}

void GameStateManager::TurnMusic() {
  if (bgMusicAudioSource && ambientMusic) bgMusicAudioSource->gameObject().SetActive(ambientMusic->isOn());
}

void GameStateManager::Set_AmbientSound() {
  // A missing toggle is stored as off.
  PlayerRecordsManager::SetAmbientSound(ambientSound && ambientSound->isOn() ? 3 : 0);
  // Applied before the click, so that switching the sound on activates the source before it is
  // asked to play.
  TurnSound();
  if (buttonAudioSource) buttonAudioSource->Play();
}

void GameStateManager::Set_AmbientMusic() {
  PlayerRecordsManager::SetAmbientMusic(ambientMusic && ambientMusic->isOn() ? 3 : 0);
  TurnMusic();
  if (buttonAudioSource) buttonAudioSource->Play();
}

void GameStateManager::SetTrue(const engine::Ref<engine::GameObject>& target) { Show(target, true); }

void GameStateManager::SetFalse(const engine::Ref<engine::GameObject>& target) { Show(target, false); }

void GameStateManager::ToggleObject(const engine::Ref<engine::GameObject>& target) {
  if (target) target->SetActive(!target->activeSelf());
}

// ---------------------------------------------------------------- outcomes

void GameStateManager::LevelCompleted(float time) {
  // Stops the clock now, not when the delay ends; otherwise a time-out could land during the wait
  // and fail a mission already won.
  timeCheck = false;
  outcomeReported_ = true;
  Invoke(&GameStateManager::LevelCompleted, time);
}

void GameStateManager::LevelFailed(float time) {
  // As with a win, the clock stops at once, so a time-out cannot raise the failed screen ahead of
  // the delayed one.
  timeCheck = false;
  outcomeReported_ = true;
  Invoke(&GameStateManager::LevelFailed, time);
}

void GameStateManager::ShowRatePromptIfDue() {
  if (PlayerRecordsManager::GetRateGame() != 3 && rateScreenCounter % 2 == 0) Show(gameRateScreen, true);
}

void GameStateManager::ShowMissionEnd(const engine::Ref<engine::GameObject>& screen) {
  Show(screen, true);
  engine().store().CatchUpAtScreenChange();
}

void GameStateManager::LevelCompleted() {
  timeCheck = false;
  outcomeReported_ = true;
  // Two end reports can fall due together (a blast that kills the last enemy): only the
  // first one pays, unlocks and reports.
  if (completed_) return;
  completed_ = true;
  if (AdsManager::instance) AdsManager::instance->HideFacebookBanner();
  ShowRatePromptIfDue();
  const int map = PlayerRecordsManager::GetMap();
  SendLevelEvent("level_complete_", map);
  ++rateScreenCounter;
  const int payout = levelCash + cashForCurrentLevel;
  {
    // The unlock and the pay land together: a crash between them must not keep one alone.
    engine::StoreTransaction together(engine().store());
    // Only the furthest open mission unlocks another: playing 4 with 4 open makes it 5, while
    // replaying 2 leaves 4.
    if (map == 1 && PlayerRecordsManager::GetCurrentLevelOfStoryOne() == PlayerRecordsManager::GetLevelsOfStory_One())
      PlayerRecordsManager::SetLevelsOfStory_One(PlayerRecordsManager::GetLevelsOfStory_One() + 1);
    if (map == 2 && PlayerRecordsManager::GetCurrentLevelOfStoryTwo() == PlayerRecordsManager::GetLevelsOfStory_Two())
      PlayerRecordsManager::SetLevelsOfStory_Two(PlayerRecordsManager::GetLevelsOfStory_Two() + 1);
    SetText(currentEarnedCash, CashEarned(payout));
    // Receives this mission's amount, not a new balance: a base of 100 with 50 extra passes 150.
    PlayerRecordsManager::SetCash(payout);
    if (recordEnding) recordEnding(skipping_ ? Ending::Skipped : Ending::Won);
    together.Commit();
  }
  ShowMissionEnd(levelCompletedScreen);
  if (source) source->PlayOneShot(winEffect);
  engine::Time::SetTimeScale(kResultTimeScale);
}

void GameStateManager::LevelFailed() {
  timeCheck = false;
  outcomeReported_ = true;
  if (recordEnding) recordEnding(Ending::Died);  // a death writes nothing of the game's own
  if (AdsManager::instance) AdsManager::instance->HideFacebookBanner();
  SendLevelEvent("level_fail_", PlayerRecordsManager::GetMap());
  ShowMissionEnd(levelFailScreen);
  engine::Time::SetTimeScale(kResultTimeScale);
  // Both kinds of failure share one screen, and the time-out line belongs to TimeFailed, so a
  // death hides it.
  if (timesUpText) timesUpText->gameObject().SetActive(false);
}

void GameStateManager::TimeFailed() {
  engine::Time::SetTimeScale(1.0f);  // the game runs on behind the failed screen
  timeCheck = false;
  outcomeReported_ = true;
  if (AdsManager::instance) AdsManager::instance->HideFacebookBanner();
  ShowMissionEnd(levelFailScreen);
  if (timesUpText) {
    timesUpText->gameObject().SetActive(true);
    timesUpText->text = "Time Over.";
  }
  SetText(timeText, "00:00");
}

void GameStateManager::SurvivalComplete(float time, int enemyKillCounter) {
  timeCheck = false;
  outcomeReported_ = true;
  // A coroutine rather than Invoke, because the kill count has to be carried across the wait.
  StartCoroutine(SurvivalPayout(time, enemyKillCounter));
}

engine::Routine GameStateManager::SurvivalPayout(float time, int enemyKillCounter) {
  co_await engine::WaitSeconds{time};
  timeCheck = false;
  if (AdsManager::instance) AdsManager::instance->HideFacebookBanner();
  ShowRatePromptIfDue();
  ++rateScreenCounter;
  // Each kill pays 30, so 12 kills pay 360. The count is widened before the multiplication, since
  // an int product would overflow above 71,582,788 kills.
  const long long payout = static_cast<long long>(enemyKillCounter) * 30;
  SetText(currentEarnedCash, CashEarned(payout));
  {
    engine::StoreTransaction together(engine().store());
    // A count too large for the wallet pays what fits rather than wrapping round.
    PlayerRecordsManager::SetCash(static_cast<std::int32_t>(std::clamp<long long>(payout, INT32_MIN, INT32_MAX)));
    if (recordEnding) recordEnding(Ending::SurvivalPaid);
    together.Commit();
  }
  ShowMissionEnd(levelCompletedScreen);
  if (source) source->PlayOneShot(winEffect);
  engine::Time::SetTimeScale(kResultTimeScale);
}

// Adds up over the mission: calls with 50 and 30 raise the pay by 80. An amount counts towards the
// win's pay only if it arrives before LevelCompleted reads the sum.
void GameStateManager::CalculateCashForLevel(int c) { cashForCurrentLevel += c; }

// ---------------------------------------------------------------- rewarded videos

void GameStateManager::DoubleRewardVideo() {
  AdsManager* ads = AdsManager::instance.get();
  if (ads &&
      ads->AskForRewardedVideo(AdsManager::DoubleRewardPurpose, &AdsManager::ShowQuillRewardedVideoForDoubleReward))
    return;
  if (infoDialoge) infoDialoge->ShowInformation("Video Failed to load", doubleReward);
}

void GameStateManager::SkipLevelWatchVideo() {
  AdsManager* ads = AdsManager::instance.get();
  if (ads && ads->AskForRewardedVideo(AdsManager::SkipLevelPurpose, &AdsManager::ShowQuillRewardedVideoForSkipLevel))
    return;
  if (infoDialoge) infoDialoge->ShowInformation("Video Failed to load", skipLevel);
}

// Both reward routes end in PayDoubleReward, so its doubled_ test covers them together.
void GameStateManager::GoogleRewardDouble() { PayDoubleReward(); }

void GameStateManager::DoubleTheReward() { PayDoubleReward(); }

void GameStateManager::PayDoubleReward() {
  // The offer is hidden after one doubling; a second reward report pays nothing more.
  if (doubled_) return;
  doubled_ = true;
  Show(doubleRewardBtn, false);
  // Pays the same sum once more: after a win that paid 150, another 150 goes out and the label
  // reads 300. The label's product is taken in long long, as doubling a large int could overflow.
  const int payout = levelCash + cashForCurrentLevel;
  PlayerRecordsManager::SetCash(payout);
  SetText(currentEarnedCash, CashEarned(2LL * payout));
  if (infoDialoge) infoDialoge->ShowInformation("Doubled the reward", doubleReward);
}

void GameStateManager::SkipTheLevel() {
  if (infoDialoge) {
    auto panels = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>(
        std::vector<engine::Ref<engine::GameObject>>{objectiveScreen, skipLevel, levelFailScreen, gamePauseScreen});
    infoDialoge->ShowInformation("Level Completed !", panels);
  }
  // Raised just around the call so that recordEnding receives Skipped instead of Won. This works
  // because the overload without a delay runs to its end before returning; the delayed one would
  // find the flag lowered again.
  skipping_ = true;
  LevelCompleted();
  skipping_ = false;
}

void GameStateManager::RewardedVideoFailed() {
  if (infoDialoge) infoDialoge->ShowInformation("No video found! Try again later.");
}

// ---------------------------------------------------------------- leaving

void GameStateManager::DisplayAds() {
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  // Exits alternate between Quill and the other networks. The turn passes before Quill is asked,
  // so if it is not ready the others fill in now and also take the next exit.
  if (adsCounter == 0) {
    adsCounter = 1;
    if (adsdk::Quill::IsReady()) {
      adsdk::Quill::Show();
      return;
    }
  } else if (adsCounter == 1) {
    adsCounter = 0;
  } else {
    return;
  }
  ads->ShowFacebookOrAdmobInterstitial();
}

// An outcome still on its delay (a death while paused, a survival pay-out) must not land on a
// mission being left: it would stop the clock of the next scene at the result screens' pace.
void GameStateManager::StopPendingOutcomes() {
  // Invoke calls and coroutines are cancelled separately, and both are needed: wins and deaths
  // wait in the first, the survival pay-out in the second.
  CancelInvoke();
  StopAllCoroutines();
}

void GameStateManager::ReloadGameplayScene() {
  StopPendingOutcomes();
  Show(loading, true);
  // Undoes the 0 of a pause or the near-zero scale of a result screen before the next scene
  // starts.
  engine::Time::SetTimeScale(1.0f);
  engine().LoadScene(gameObject().scene().buildIndex());
}

void GameStateManager::LeaveFor(const std::string& sceneName) {
  StopPendingOutcomes();
  Show(loading, true);
  engine::Time::SetTimeScale(1.0f);
  engine().LoadScene(sceneName);
}

bool GameStateManager::NextMissionExists(int map, int nextMission) const {
  // Survival follows story one's last mission in the scene but is no story mission: it is
  // entered from the mode page only, with its own game mode.
  if (map == 1 && nextMission >= GameData::SurvivalMissionNumber) return false;
  // With ten missions in the catalogue, 10 passes and 11 does not; without a catalogue no next
  // mission exists.
  if (!gameData || nextMission > gameData->MissionCount(map)) return false;
  // A loader in the scene sets a second limit, so a mission needs both a catalogue entry and a
  // level. Without a loader the catalogue alone decides.
  if (auto* loader = engine().FindFirstActive<LevelLoader>())
    return nextMission <= static_cast<int>(loader->levels.size());
  return true;
}

void GameStateManager::RetryButton() {
  DisplayAds();
  ReloadGameplayScene();
}

void GameStateManager::NextButton() {
  DisplayAds();
  const int map = PlayerRecordsManager::GetMap();
  if (map == 1 || map == 2) {
    const int next = CurrentMissionOf(map) + 1;
    // After a story's last mission there is nothing to play next: go to mission selection.
    if (!NextMissionExists(map, next)) {
      // Stored before the load, so that the menu scene can open on the right page.
      PlayerRecordsManager::SetNext(3);
      LeaveFor(canvasSceneName);
      return;
    }
    // Moving on means storing the next number and loading the same scene again, so the store must
    // come before the reload.
    if (map == 1)
      PlayerRecordsManager::SetCurrentLevelOfStoryOne(next);
    else
      PlayerRecordsManager::SetCurrentLevelOfStoryTwo(next);
  }
  // A map other than 1 or 2 comes straight here and plays its scene again.
  ReloadGameplayScene();
}

void GameStateManager::MainMenuButton() {
  DisplayAds();
  // Where NextButton and LevelsButton store 3 for mission selection, 0 stands for the main menu.
  PlayerRecordsManager::SetNext(0);
  LeaveFor(canvasSceneName);
}

void GameStateManager::LevelsButton() {
  DisplayAds();
  PlayerRecordsManager::SetNext(3);
  LeaveFor(canvasSceneName);
}
