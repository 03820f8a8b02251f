/*
 * Chooses on each showing between the menu panel and mission selection, by a one-shot profile
 * flag, then refreshes the top bar, name dialog, exit button and settings. Control handlers play
 * the click and then act; addresses reach the device through Open. A video reward arrives either
 * by a direct call or through a flag polled in Update, and both ways meet in GoogleRewardPlayer.
 */
#include "frontend/MainMenu.h"

#include "frontend/FreeCoins.h"
#include "frontend/InfoDialoge.h"
#include "frontend/Settings.h"
#include "frontend/TopBarScript.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerRecordsManager.h"

namespace {

using Prm = PlayerRecordsManager;

constexpr int kMainMenuCoinsPurpose = AdsManager::MainMenuPurpose;

}  // namespace

void MainMenu::OnEnable() {
  if (Prm::IsFlagSet(Prm::GetNext())) {
    // Clearing the flag uses it up: the next showing takes the else branch unless something sets
    // it again.
    Prm::SetNext(Prm::FlagClear);
    if (mainMenuScreen) mainMenuScreen->SetActive(false);
    if (gearSelection) gearSelection->gameObject().SetActive(false);
    if (levelSelection) levelSelection->SetActive(true);
  } else {
    Prm::SetSMap(0);  // no story counts as chosen until mission selection says so
  }
  // Runs in both cases, even after the menu has just hidden its own panel.
  if (topBar) topBar->Initialization();
  InitializeName();
  if (exitButton) exitButton->SetActive(true);
  if (settings) settings->Initialization();
}

void MainMenu::Start() {
  mainMenuScreen = &gameObject();
  PlayServicesInit();
}

// Nothing on the menu signs in to or reports to the game services, so whether they exist
// changes nothing here.
void MainMenu::PlayServicesInit() {}

void MainMenu::Update() {
  // Polled once a frame, so a flag raised between frames is paid on the next Update.
  if (TakeRewardFlag(&AdsManager::mainMenuReward)) GoogleRewardPlayer();
}

void MainMenu::Click() {
  if (buttonAudioSource) buttonAudioSource->Play();
}

void MainMenu::GetFreeCoins() {
  Click();
  // A false result means no video could be requested, so the player gets the no-video message at
  // once.
  if (!AskForFreeCoinsVideo(kMainMenuCoinsPurpose, &AdsManager::ShowQuillRewardedVideoForMainMenu)) NoMainMenuReward();
}

void MainMenu::GoogleRewardPlayer() {
  Prm::SetCash(kFreeCoins);
  if (infoDialoge) infoDialoge->ShowInformation(kFreeCoinsMessage);
  if (topBar) topBar->Initialization();
}

void MainMenu::YesMainMenuReward() { GoogleRewardPlayer(); }

void MainMenu::NoMainMenuReward() {
  if (infoDialoge) infoDialoge->ShowInformation(kNoVideoMessage);
}

void MainMenu::Open(std::string address) { engine().device().OpenURL(std::move(address)); }

void MainMenu::Exit() {
  Click();
  engine().device().Quit();
}

void MainMenu::RateUs() {
  Click();
  Open(links.StorePage(engine().device().applicationIdentifier));
}

void MainMenu::Promotion(const std::string& applicationIdentifier) {
  Click();
  Open(links.StorePage(applicationIdentifier));
}

void MainMenu::MoreGames() {
  Click();
  Open(links.publisherPage);
}

void MainMenu::FaceBook() {
  Click();
  Open(links.socialPage);
}

void MainMenu::ToggleObject(engine::GameObject& object) {
  Click();
  object.SetActive(!object.activeSelf());
}

void MainMenu::OpenURL(std::string address) {
  Click();
  Open(std::move(address));
}

void MainMenu::InitializeName() {
  // Opens the dialog on every showing until a name has been stored.
  if (!Prm::IsFlagSet(Prm::GetIsPlayerNameSet()) && nameDialouge) nameDialouge->SetActive(true);
}
