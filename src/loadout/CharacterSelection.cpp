#include "loadout/CharacterSelection.h"

#include <algorithm>
#include <array>
#include <optional>

#include "frontend/FreeCoins.h"
#include "frontend/InfoDialoge.h"
#include "frontend/TopBarScript.h"
#include "platform/engine/Engine.h"
#include "platform/kits/Typewriter.h"
#include "profile/GameData.h"
#include "profile/PlayerRecordsManager.h"

using loadout::At;
using loadout::SetShown;

namespace {

// Reward purpose code of this panel's free cash.
constexpr int kCoinsPurpose = AdsManager::CharacterSelectionPurpose;
constexpr double kShowcaseStepSeconds = 1.5;

struct CharacterStats {
  float accuracy, health, damage, armor;
};
// Rows for characters 0 to 3; later characters have none and leave the bars as they were.
constexpr std::array<CharacterStats, 4> kCharacterStats{{
    {0.5f, 0.6f, 0.55f, 0.6f},
    {0.6f, 0.7f, 0.65f, 0.7f},
    {0.7f, 0.8f, 0.8f, 0.75f},
    {0.8f, 1.0f, 0.9f, 0.9f},
}};

void Fill(const engine::Ref<engine::Image>& bar, float amount) {
  if (engine::Image* image = bar.get()) image->SetFillAmount(amount);
}

}  // namespace

void CharacterSelection::OnEnable() {
  HideAllCharacters();
  CharacterInitialization();
  RefreshTopBar();
  UpdatePrices();
  CheckForLocks();
  SetShown(rotHand, true);
}

void CharacterSelection::Start() { charSelectionScreen = gameObject(); }

void CharacterSelection::Update() {
  if (TakeRewardFlag(&AdsManager::characterSelectionReward)) GoogleRewardPlayer();
}

void CharacterSelection::OnDisable() {
  HideAllCharacters();
  // Hiding the panel ends the showcase routine; the menu must not stay locked behind it.
  EndShowcase();
}

void CharacterSelection::HideAllCharacters() {
  for (auto& model : characters) SetShown(model, false);
  for (auto& name : charNames) SetShown(name, false);
}

void CharacterSelection::CharacterInitialization() {
  currentCharacterIndex = loadout::IndexOnScreen(PlayerRecordsManager::GetCurrentlySelectedCharacter(),
                                                 static_cast<int>(characters.size()), "character");
  ShowCurrent(true);
  loadout::RefreshPreviewCamera(cam, charCamera, charCameraIns, charCameraViewPos);
  SetCharacterStats(currentCharacterIndex);
}

void CharacterSelection::NextCharacter() {
  const int last = std::max(0, static_cast<int>(characters.size()) - 1);
  ChangeView(std::min(currentCharacterIndex + 1, last));
}

void CharacterSelection::PreviousCharacter() { ChangeView(std::max(currentCharacterIndex - 1, 0)); }

void CharacterSelection::SelectCharacterByIndex(int i) { ChangeView(i); }

void CharacterSelection::ChangeView(int newIndex) {
  PlayClick();
  ShowCurrent(false);
  currentCharacterIndex = newIndex;
  ShowCurrent(true);
  loadout::RefreshPreviewCamera(cam, charCamera, charCameraIns, charCameraViewPos);
  CheckForLocks();
  UpdatePrices();
  SetCharacterStats(currentCharacterIndex);
}

void CharacterSelection::SelectCharacter() {
  PlayClick();
  if (currentCharacterIndex == 4 && PlayerRecordsManager::GetCurrentLevelOfStoryOne() < kFifthCharacterMission) {
    if (InfoDialoge* dialog = infoDialoge.get())
      dialog->ShowInformation("You need to Play 10 levels of Story 1 to play with this character.");
    return;
  }
  PlayerRecordsManager::SetCurrentlySelectedCharacter(currentCharacterIndex);
  GoToPreviousScreen();
}

void CharacterSelection::BuyCharacter() {
  PlayClick();
  const std::optional<int> price = PriceOfCurrent();
  if (!price) return;  // the catalogue has logged the missing price
  if (PlayerRecordsManager::GetCash() < *price) {
    SetShown(needCashDialoge, true);
    engine().device().Vibrate();
    return;
  }
  PlayerRecordsManager::SetUnlockCharacter(currentCharacterIndex, PlayerRecordsManager::FlagSet);
  PlayerRecordsManager::DeductCash(*price);
  CheckForLocks();
  RefreshTopBar();
}

void CharacterSelection::GetFreeCoins() {
  PlayClick();
  if (!AskForFreeCoinsVideo(kCoinsPurpose, &AdsManager::ShowQuillRewardedVideoForCharacterSelectCoins)) NoCharacterSelectionReward();
}

void CharacterSelection::GoogleRewardPlayer() {
  PlayerRecordsManager::SetCash(kFreeCoins);
  if (InfoDialoge* dialog = infoDialoge.get()) dialog->ShowInformation(kFreeCoinsMessage);
  SetShown(needCashDialoge, false);
  RefreshTopBar();
}

void CharacterSelection::YesCharacterSelectionReward() { GoogleRewardPlayer(); }

void CharacterSelection::NoCharacterSelectionReward() {
  SetShown(needCashDialoge, false);
  if (InfoDialoge* dialog = infoDialoge.get()) dialog->ShowInformation(kNoVideoMessage);
}

void CharacterSelection::UpdatePrices() {
  if (engine::Text* label = characterPriceText.get()) {
    const std::optional<int> price = PriceOfCurrent();
    label->text = price ? std::to_string(*price) : "";
  }
}

void CharacterSelection::CheckForLocks() {
  const bool owned =
      PlayerRecordsManager::IsFlagSet(PlayerRecordsManager::GetUnlockCharacter(currentCharacterIndex));
  SetShown(lockImageOfChar, !owned);
  SetShown(purchaseCharacterButton, !owned);
  if (engine::Text* label = characterPriceText.get()) SetShown(label->gameObject().parent(), !owned);
  SetShown(selectCharacterButton, owned);
}

void CharacterSelection::SetCharacterStats(int index) {
  if (index < 0 || index >= static_cast<int>(kCharacterStats.size())) return;
  const CharacterStats& row = kCharacterStats[static_cast<size_t>(index)];
  Fill(accuracySlider, row.accuracy);
  Fill(HealthSlider, row.health);
  Fill(damageSlider, row.damage);
  Fill(armorSlider, row.armor);
}

void CharacterSelection::TakeMyReference(engine::GameObject& screen) { previousScreen = screen; }

void CharacterSelection::GoToPreviousScreen() {
  // A press in the very frame the panel opened comes before its first frame; it is still this panel.
  engine::GameObject* self = charSelectionScreen ? charSelectionScreen.get() : &gameObject();
  self->SetActive(false);
  SetShown(previousScreen, true);
}

void CharacterSelection::ForTurorial() { StartCoroutine(showcaseCHaracter()); }

engine::Routine CharacterSelection::showcaseCHaracter() {
  showcaseLock_.Lock(purchaseCharacterButton.get());
  SetShown(tutorialGuide, true);
  if (kits::Typewriter* typewriter = guideText.get())
    typewriter->Type("Hello " + PlayerRecordsManager::GetPlayerName() + " ! Here you can Select your Character.");
  for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
    SelectCharacterByIndex(i);
    co_await engine::WaitSeconds{kShowcaseStepSeconds};
  }
  SelectCharacterByIndex(0);
  EndShowcase();
}

void CharacterSelection::EndShowcase() {
  if (!showcaseLock_.locked()) return;
  SetShown(tutorialGuide, false);
  if (kits::Typewriter* typewriter = guideText.get()) typewriter->Stop();
  showcaseLock_.Release();
}

void CharacterSelection::PlayClick() {
  if (engine::AudioSource* click = buttonAudioSource.get()) click->Play();
}

void CharacterSelection::ShowCurrent(bool shown) {
  SetShown(At(characters, currentCharacterIndex), shown);
  SetShown(At(charNames, currentCharacterIndex), shown);
}

void CharacterSelection::RefreshTopBar() {
  if (TopBarScript* bar = topBar.get()) bar->Initialization();
}

std::optional<int> CharacterSelection::PriceOfCurrent() const {
  if (!gameData) return std::nullopt;
  return gameData->CharacterPrice(currentCharacterIndex);
}
