#pragma once
// The hub panel of the menu scene. On each entry it opens either itself or, when the player
// left the last mission for the mission list, mission selection; it keeps the top bar, the
// settings and the player name current, pays free coins for a rewarded video, opens store
// and social pages, flips panels and quits. It never loads a scene itself.

#include <string>

#include "ads/RewardReceivers.h"
#include "frontend/StoreLinks.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class TopBarScript;
class Settings;
class InfoDialoge;

class MainMenu : public engine::Component, public MainMenuRewardReceiver {
 public:
  engine::Ref<engine::AudioSource> buttonAudioSource;  // the click
  engine::Ref<engine::GameObject> mainMenuScreen;      // this panel; taken from own object on the first frame
  engine::Ref<engine::GameObject> levelSelection;      // the mission selection screen
  engine::Ref<engine::Component> gearSelection;        // the weapon selection panel (hidden on a return to missions)
  engine::Ref<TopBarScript> topBar;
  engine::Ref<Settings> settings;
  engine::Ref<engine::GameObject> nameDialouge;  // the player-name dialog
  engine::Ref<engine::GameObject> exitButton;
  engine::Ref<InfoDialoge> infoDialoge;
  StoreLinks links;  // store and social addresses, set by the scene builder

  // Controls.
  void GetFreeCoins();
  void Exit();
  void RateUs();
  void Promotion(const std::string& applicationIdentifier);
  void MoreGames();
  void FaceBook();
  void ToggleObject(engine::GameObject& object);
  void OpenURL(std::string address);
  void InitializeName();
  void ShowAchievements() {}  // no game services to show
  void ShowLeaderboard() {}

  // Rewarded-video outcome: the Quill network calls these directly; Facebook and AdMob raise
  // the ads manager's mainMenuReward, which Update turns into GoogleRewardPlayer().
  void YesMainMenuReward() override;
  void NoMainMenuReward() override;
  void GoogleRewardPlayer();
  void PlayServicesInit();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Click();
  void Open(std::string address);
};
