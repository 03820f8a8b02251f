/*
 * Supplies the character side of the shared shop. The constant table tells the Showroom base which
 * profile, price and ad functions to use, and items() lends it this panel's fields, so browsing,
 * buying and stat bars all run in the base. Only the rule for choosing lives here, and both reward
 * callbacks pass straight on to the base's handlers.
 */
#include "loadout/CharacterSelection.h"

#include "ads/AdsManager.h"
#include "frontend/InfoDialoge.h"
#include "profile/GameData.h"
#include "profile/PlayerRecordsManager.h"

namespace {

const loadout::ShopKind kCharacters{
    .item = "character",
    .storedChoice = &PlayerRecordsManager::GetCurrentlySelectedCharacter,
    .ownership = {&PlayerRecordsManager::GetUnlockCharacter, &PlayerRecordsManager::SetUnlockCharacter},
    .price = &GameData::CharacterPrice,
    .coinsPurpose = AdsManager::CharacterSelectionPurpose,
    .showQuillCoins = &AdsManager::ShowQuillRewardedVideoForCharacterSelectCoins,
    .rewardFlag = &AdsManager::characterSelectionReward,
};

}  // namespace

CharacterSelection::CharacterSelection() : Showroom(kCharacters) {}

void CharacterSelection::SelectCharacter() {
  PlayClick();
  // Index 4 is gated on story progress: a level of 9 opens the dialog and leaves the stored choice
  // untouched, 10 lets it through.
  if (currentCharacterIndex == 4 && PlayerRecordsManager::GetCurrentLevelOfStoryOne() < kFifthCharacterMission) {
    if (InfoDialoge* dialog = infoDialoge.get())
      dialog->ShowInformation("You need to Play 10 levels of Story 1 to play with this character.");
    return;
  }
  PlayerRecordsManager::SetCurrentlySelectedCharacter(currentCharacterIndex);
  GoToPreviousScreen();
}

void CharacterSelection::YesCharacterSelectionReward() { GoogleRewardPlayer(); }

void CharacterSelection::NoCharacterSelectionReward() { NoFreeCoinsVideo(); }

// The struct holds references and pointers to the panel's fields, so what the base writes through
// it, such as a new index, changes this panel.
loadout::Showroom::Items CharacterSelection::items() {
  return {.index = currentCharacterIndex,
          .models = characters,
          .displays = charNames,
          .camera = charCamera,
          .cameraIns = charCameraIns,
          .viewPos = charCameraViewPos,
          .priceText = characterPriceText,
          .screen = charSelectionScreen,
          .bars = {&accuracySlider, &HealthSlider, &damageSlider, &armorSlider}};
}

std::string CharacterSelection::greeting() const {
  return "Hello " + PlayerRecordsManager::GetPlayerName() + " ! Here you can Select your Character.";
}
