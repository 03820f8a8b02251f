/*
 * Supplies the weapon side of the shared shop: a constant table of profile, price and ad functions
 * goes to the Showroom base, and items() lends the base this panel's fields to work on. Choosing a
 * weapon only stores its index, and whenever the base brings an item on view it calls back here to
 * move the toggles along.
 */
#include "loadout/GearSelection.h"

#include "ads/AdsManager.h"
#include "profile/GameData.h"
#include "profile/PlayerRecordsManager.h"

using loadout::At;
using loadout::SetShown;

namespace {

// The base keeps a reference to this table, not a copy, so it must outlive every panel.
const loadout::ShopKind kWeapons{
    .item = "weapon",
    .storedChoice = &PlayerRecordsManager::GetCurrentlySelectedGun,
    .ownership = {&PlayerRecordsManager::GetUnlockGun, &PlayerRecordsManager::SetUnlockGun},
    .price = &GameData::GunPrice,
    .coinsPurpose = AdsManager::GunSelectionPurpose,
    .showQuillCoins = &AdsManager::ShowQuillRewardedVideoForGunSelectCoins,
    .rewardFlag = &AdsManager::gunSelectionReward,
};

}  // namespace

GearSelection::GearSelection() : Showroom(kWeapons) {}

void GearSelection::SelectCharacter() {
  PlayClick();
  PlayerRecordsManager::SetCurrentlySelectedGun(currentGunIndex);
}

void GearSelection::SelectSkin(int /*j*/) {
  // No skins are authored yet: the number is accepted and the weapon shown bare.
  HideAllCharacters();
  // The call above hid the information displays as well; only the model comes back here.
  SetShown(At(guns, currentGunIndex), true);
}

void GearSelection::YesGunSelectionReward() { GoogleRewardPlayer(); }

void GearSelection::NoGunSelectionReward() { NoFreeCoinsVideo(); }

// The bar order decides which number of a row goes where: the first fills damageImg, the fifth
// ammoImg.
loadout::Showroom::Items GearSelection::items() {
  return {.index = currentGunIndex,
          .models = guns,
          .displays = gunsInfo,
          .camera = gunCamera,
          .cameraIns = gunCameraIns,
          .viewPos = gunCameraViewPos,
          .priceText = gunPriceText,
          .screen = gunSelectionScreen,
          .bars = {&damageImg, &accuracyImg, &fireRateImg, &rangeImg, &ammoImg}};
}

std::string GearSelection::greeting() const {
  return PlayerRecordsManager::GetPlayerName() + " ! Here you can Grab your favourite Weapon";
}

void GearSelection::ViewShown() {
  // From code: the toggle's own listeners do not run.
  if (engine::Toggle* toggle = At(gunsToggle, currentGunIndex)) toggle->SetIsOn(true);
}
