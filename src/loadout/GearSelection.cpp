#include "loadout/GearSelection.h"

#include <algorithm>
#include <optional>
#include <string>

#include "frontend/FreeCoins.h"
#include "platform/engine/Engine.h"
#include "profile/GameData.h"
#include "profile/PlayerRecordsManager.h"

using loadout::At;
using loadout::SetShown;

namespace {

// Reward purpose code of this panel's free cash.
constexpr int kCoinsPurpose = AdsManager::GunSelectionPurpose;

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
  Shop().EndShowcase();
}

void GearSelection::HideAllCharacters() {
  for (auto& model : guns) SetShown(model, false);
  for (auto& info : gunsInfo) SetShown(info, false);
}

void GearSelection::CharacterInitialization() {
  currentGunIndex =
      loadout::IndexOnScreen(PlayerRecordsManager::GetCurrentlySelectedGun(), static_cast<int>(guns.size()), "weapon");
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
  Shop().Buy(currentGunIndex, PriceOfCurrent());
}

void GearSelection::GetFreeCoins() {
  PlayClick();
  if (!AskForFreeCoinsVideo(kCoinsPurpose, &AdsManager::ShowQuillRewardedVideoForGunSelectCoins))
    NoGunSelectionReward();
}

void GearSelection::GoogleRewardPlayer() { Shop().GiveFreeCoins(); }

void GearSelection::YesGunSelectionReward() { GoogleRewardPlayer(); }

void GearSelection::NoGunSelectionReward() { Shop().NoFreeCoinsVideo(); }

void GearSelection::UpdatePrices() { Shop().ShowPrice(PriceOfCurrent()); }

void GearSelection::CheckForLocks() { Shop().ShowLocks(currentGunIndex); }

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
  loadout::GoToPreviousScreen(gunSelectionScreen, gameObject(), previousScreen);
}

void GearSelection::ForTurorial() { StartCoroutine(showcaseCHaracter()); }

engine::Routine GearSelection::showcaseCHaracter() {
  const std::string greeting = PlayerRecordsManager::GetPlayerName() + " ! Here you can Grab your favourite Weapon";
  return loadout::Showcase(Shop(), greeting, static_cast<int>(guns.size()),
                           [this](int i) { SelectCharacterByIndex(i); });
}

void GearSelection::PlayClick() { Shop().PlayClick(); }

void GearSelection::ShowCurrent(bool shown) {
  SetShown(At(guns, currentGunIndex), shown);
  SetShown(At(gunsInfo, currentGunIndex), shown);
}

void GearSelection::SwitchToggleOn() {
  // From code: the toggle's own listeners do not run.
  if (engine::Toggle* toggle = At(gunsToggle, currentGunIndex)) toggle->SetIsOn(true);
}

void GearSelection::RefreshTopBar() { Shop().RefreshTopBar(); }

std::optional<int> GearSelection::PriceOfCurrent() const {
  if (!gameData) return std::nullopt;
  return gameData->GunPrice(currentGunIndex);
}

loadout::ShopParts GearSelection::Shop() {
  return {.device = engine().device(),
          .ownership = {&PlayerRecordsManager::GetUnlockGun, &PlayerRecordsManager::SetUnlockGun},
          .showcaseLock = showcaseLock_,
          .click = buttonAudioSource,
          .topBar = topBar,
          .needCashDialoge = needCashDialoge,
          .infoDialoge = infoDialoge,
          .priceText = gunPriceText,
          .lockImage = lockImageOfChar,
          .purchaseButton = purchaseCharacterButton,
          .selectButton = selectCharacterButton,
          .tutorialGuide = tutorialGuide,
          .guideText = guideText};
}
