#include "loadout/GearSelection.h"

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
constexpr int kCoinsPurpose = AdsManager::GunSelectionPurpose;
constexpr double kShowcaseStepSeconds = 1.5;

struct GunStats {
  float damage, accuracy, fireRate, range, ammo;
};
// Weapon 3 and weapons past 5 have no row and leave the bars as they were.
std::optional<GunStats> StatsOf(int gunID) {
  switch (gunID) {
    case 0: return GunStats{0.7f, 0.75f, 0.4f, 0.4f, 0.4f};
    case 1: return GunStats{0.4f, 0.5f, 0.55f, 0.5f, 0.6f};
    case 2: return GunStats{0.5f, 0.6f, 0.6f, 0.6f, 0.7f};
    case 4: return GunStats{0.65f, 0.4f, 1.0f, 0.8f, 1.0f};
    case 5: return GunStats{1.0f, 1.0f, 1.0f, 0.3f, 0.2f};
    default: return std::nullopt;
  }
}

void Fill(const engine::Ref<engine::Image>& bar, float amount) {
  if (engine::Image* image = bar.get()) image->SetFillAmount(amount);
}

}  // namespace

void GearSelection::OnEnable() {
  HideAllCharacters();
  CharacterInitialization();
  RefreshTopBar();
  UpdatePrices();
  CheckForLocks();
  SetShown(rotHand, true);
}

void GearSelection::Start() { gunSelectionScreen = gameObject(); }

void GearSelection::Update() {
  if (TakeRewardFlag(&AdsManager::gunSelectionReward)) GoogleRewardPlayer();
}

void GearSelection::OnDisable() {
  HideAllCharacters();
  // Hiding the panel ends the showcase routine; the menu must not stay locked behind it.
  EndShowcase();
}

void GearSelection::HideAllCharacters() {
  for (auto& model : guns) SetShown(model, false);
  for (auto& info : gunsInfo) SetShown(info, false);
}

void GearSelection::CharacterInitialization() {
  currentGunIndex = loadout::IndexOnScreen(PlayerRecordsManager::GetCurrentlySelectedGun(),
                                           static_cast<int>(guns.size()), "weapon");
  SetCharacterStats(currentGunIndex);
  ShowCurrent(true);
  SwitchToggleOn();
  loadout::RefreshPreviewCamera(cam, gunCamera, gunCameraIns, gunCameraViewPos);
}

void GearSelection::NextCharacter() {
  const int last = std::max(0, static_cast<int>(guns.size()) - 1);
  ChangeView(std::min(currentGunIndex + 1, last));
}

void GearSelection::PreviousCharacter() { ChangeView(std::max(currentGunIndex - 1, 0)); }

void GearSelection::SelectCharacterByIndex(int i) { ChangeView(i); }

void GearSelection::ChangeView(int newIndex) {
  PlayClick();
  ShowCurrent(false);
  currentGunIndex = newIndex;
  ShowCurrent(true);
  SwitchToggleOn();
  loadout::RefreshPreviewCamera(cam, gunCamera, gunCameraIns, gunCameraViewPos);
  SetCharacterStats(currentGunIndex);
  CheckForLocks();
  UpdatePrices();
}

void GearSelection::SelectCharacter() {
  PlayClick();
  PlayerRecordsManager::SetCurrentlySelectedGun(currentGunIndex);
}

void GearSelection::SelectSkin(int /*j*/) {
  // No skins are authored yet: the number is accepted and the weapon shown bare.
  HideAllCharacters();
  SetShown(At(guns, currentGunIndex), true);
}

void GearSelection::BuyCharacter() {
  PlayClick();
  const std::optional<int> price = PriceOfCurrent();
  if (!price) return;  // the catalogue has logged the missing price
  if (PlayerRecordsManager::GetCash() < *price) {
    SetShown(needCashDialoge, true);
    engine().device().Vibrate();
    return;
  }
  PlayerRecordsManager::SetUnlockGun(currentGunIndex, PlayerRecordsManager::FlagSet);
  PlayerRecordsManager::DeductCash(*price);
  CheckForLocks();
  RefreshTopBar();
}

void GearSelection::GetFreeCoins() {
  PlayClick();
  if (!AskForFreeCoinsVideo(kCoinsPurpose, &AdsManager::ShowQuillRewardedVideoForGunSelectCoins)) NoGunSelectionReward();
}

void GearSelection::GoogleRewardPlayer() {
  PlayerRecordsManager::SetCash(kFreeCoins);
  if (InfoDialoge* dialog = infoDialoge.get()) dialog->ShowInformation(kFreeCoinsMessage);
  SetShown(needCashDialoge, false);
  RefreshTopBar();
}

void GearSelection::YesGunSelectionReward() { GoogleRewardPlayer(); }

void GearSelection::NoGunSelectionReward() {
  SetShown(needCashDialoge, false);
  if (InfoDialoge* dialog = infoDialoge.get()) dialog->ShowInformation(kNoVideoMessage);
}

void GearSelection::UpdatePrices() {
  if (engine::Text* label = gunPriceText.get()) {
    const std::optional<int> price = PriceOfCurrent();
    label->text = price ? std::to_string(*price) : "";
  }
}

void GearSelection::CheckForLocks() {
  const bool owned = PlayerRecordsManager::IsFlagSet(PlayerRecordsManager::GetUnlockGun(currentGunIndex));
  SetShown(lockImageOfChar, !owned);
  SetShown(purchaseCharacterButton, !owned);
  if (engine::Text* label = gunPriceText.get()) SetShown(label->gameObject().parent(), !owned);
  SetShown(selectCharacterButton, owned);
}

void GearSelection::SetCharacterStats(int gunID) {
  const std::optional<GunStats> row = StatsOf(gunID);
  if (!row) return;
  Fill(damageImg, row->damage);
  Fill(accuracyImg, row->accuracy);
  Fill(fireRateImg, row->fireRate);
  Fill(rangeImg, row->range);
  Fill(ammoImg, row->ammo);
}

void GearSelection::TakeMyReference(engine::GameObject& screen) { previousScreen = screen; }

void GearSelection::GoToPreviousScreen() {
  // A press in the very frame the panel opened comes before its first frame; it is still this panel.
  engine::GameObject* self = gunSelectionScreen ? gunSelectionScreen.get() : &gameObject();
  self->SetActive(false);
  SetShown(previousScreen, true);
}

void GearSelection::ForTurorial() { StartCoroutine(showcaseCHaracter()); }

engine::Routine GearSelection::showcaseCHaracter() {
  showcaseLock_.Lock(purchaseCharacterButton.get());
  SetShown(tutorialGuide, true);
  if (kits::Typewriter* typewriter = guideText.get())
    typewriter->Type(PlayerRecordsManager::GetPlayerName() + " ! Here you can Grab your favourite Weapon");
  for (int i = 0; i < static_cast<int>(guns.size()); ++i) {
    SelectCharacterByIndex(i);
    co_await engine::WaitSeconds{kShowcaseStepSeconds};
  }
  SelectCharacterByIndex(0);
  EndShowcase();
}

void GearSelection::EndShowcase() {
  if (!showcaseLock_.locked()) return;
  SetShown(tutorialGuide, false);
  if (kits::Typewriter* typewriter = guideText.get()) typewriter->Stop();
  showcaseLock_.Release();
}

void GearSelection::PlayClick() {
  if (engine::AudioSource* click = buttonAudioSource.get()) click->Play();
}

void GearSelection::ShowCurrent(bool shown) {
  SetShown(At(guns, currentGunIndex), shown);
  SetShown(At(gunsInfo, currentGunIndex), shown);
}

void GearSelection::SwitchToggleOn() {
  // From code: the toggle's own listeners do not run.
  if (engine::Toggle* toggle = At(gunsToggle, currentGunIndex)) toggle->SetIsOn(true);
}

void GearSelection::RefreshTopBar() {
  if (TopBarScript* bar = topBar.get()) bar->Initialization();
}

std::optional<int> GearSelection::PriceOfCurrent() const {
  if (!gameData) return std::nullopt;
  return gameData->GunPrice(currentGunIndex);
}
