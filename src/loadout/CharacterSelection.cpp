#include "loadout/CharacterSelection.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "frontend/FreeCoins.h"
#include "frontend/InfoDialoge.h"
#include "platform/engine/Engine.h"
#include "profile/GameData.h"
#include "profile/PlayerRecordsManager.h"

using loadout::At;
using loadout::SetShown;

namespace {

// Reward purpose code of this panel's free cash.
constexpr int kCoinsPurpose = AdsManager::CharacterSelectionPurpose;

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
  Shop().EndShowcase();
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
  Shop().Buy(currentCharacterIndex, PriceOfCurrent());
}

void CharacterSelection::GetFreeCoins() {
  PlayClick();
  if (!AskForFreeCoinsVideo(kCoinsPurpose, &AdsManager::ShowQuillRewardedVideoForCharacterSelectCoins))
    NoCharacterSelectionReward();
}

void CharacterSelection::GoogleRewardPlayer() { Shop().GiveFreeCoins(); }

void CharacterSelection::YesCharacterSelectionReward() { GoogleRewardPlayer(); }

void CharacterSelection::NoCharacterSelectionReward() { Shop().NoFreeCoinsVideo(); }

void CharacterSelection::UpdatePrices() { Shop().ShowPrice(PriceOfCurrent()); }

void CharacterSelection::CheckForLocks() { Shop().ShowLocks(currentCharacterIndex); }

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
  loadout::GoToPreviousScreen(charSelectionScreen, gameObject(), previousScreen);
}

void CharacterSelection::ForTurorial() { StartCoroutine(showcaseCHaracter()); }

engine::Routine CharacterSelection::showcaseCHaracter() {
  const std::string greeting =
      "Hello " + PlayerRecordsManager::GetPlayerName() + " ! Here you can Select your Character.";
  return loadout::Showcase(Shop(), greeting, static_cast<int>(characters.size()),
                           [this](int i) { SelectCharacterByIndex(i); });
}

void CharacterSelection::PlayClick() { Shop().PlayClick(); }

void CharacterSelection::ShowCurrent(bool shown) {
  SetShown(At(characters, currentCharacterIndex), shown);
  SetShown(At(charNames, currentCharacterIndex), shown);
}

void CharacterSelection::RefreshTopBar() { Shop().RefreshTopBar(); }

std::optional<int> CharacterSelection::PriceOfCurrent() const {
  if (!gameData) return std::nullopt;
  return gameData->CharacterPrice(currentCharacterIndex);
}

loadout::ShopParts CharacterSelection::Shop() {
  return {.device = engine().device(),
          .ownership = {&PlayerRecordsManager::GetUnlockCharacter, &PlayerRecordsManager::SetUnlockCharacter},
          .showcaseLock = showcaseLock_,
          .click = buttonAudioSource,
          .topBar = topBar,
          .needCashDialoge = needCashDialoge,
          .infoDialoge = infoDialoge,
          .priceText = characterPriceText,
          .lockImage = lockImageOfChar,
          .purchaseButton = purchaseCharacterButton,
          .selectButton = selectCharacterButton,
          .tutorialGuide = tutorialGuide,
          .guideText = guideText};
}
