/*
 * Copies profile values into the labels and energy image, skipping widgets that are not set, and
 * passes the back control on to the ads manager.
 */
#include "frontend/TopBarScript.h"

#include <string>

#include "ads/AdsManager.h"
#include "profile/PlayerRecordsManager.h"

void TopBarScript::OnEnable() { Initialization(); }

void TopBarScript::Initialization() {
  if (cashText) cashText->text = std::to_string(PlayerRecordsManager::GetCash());
  if (nameText) nameText->text = PlayerRecordsManager::GetPlayerName();
}

void TopBarScript::InitEnergyBar() {
  if (energyBar)
    if (auto* control = energyBar->GetComponent<engine::Button>()) control->interactable = false;
  PlayerRecordsManager::SetEnergy(10);
  // The stored energy is read back and scaled to a fraction: 10 gives 1.0, a full bar.
  if (energyBarImg) energyBarImg->SetFillAmount(static_cast<float>(PlayerRecordsManager::GetEnergy()) / 10.0f);
}

void TopBarScript::GetEnergyBarInfo() {}

void TopBarScript::ShowAdsOnBackButton() {
  AdsManager* ads = AdsManager::instance.get();
  // Without an ads manager the back control shows no interstitial.
  if (!ads) return;
  ads->ShowFacebookOrAdmobInterstitial();
}
