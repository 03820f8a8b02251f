#pragma once
// The weapon panel of the menu scene: the loadout shop over the weapons, with a toggle per
// weapon and five stat bars. Choosing a weapon stores it and leaves the panel open.

#include <string>
#include <vector>

#include "ads/RewardReceivers.h"
#include "loadout/Showroom.h"

class GearSelection final : public loadout::Showroom, public GunSelectionRewardReceiver {
 public:
  int currentGunIndex = 0;                                // the weapon on view
  engine::TemplateRef gunCamera;                          // preview camera; carries a kits::OrbitCamera
  engine::Ref<engine::GameObject> gunCameraIns;           // pose each preview camera is created at
  engine::Ref<engine::GameObject> gunCameraViewPos;       // what the orbit camera looks at
  std::vector<engine::Ref<engine::Toggle>> gunsToggle;    // one per weapon, indexed like guns
  std::vector<engine::Ref<engine::GameObject>> guns;      // one model per weapon index
  std::vector<engine::Ref<engine::GameObject>> gunsInfo;  // one information display per weapon index
  engine::Ref<engine::Image> damageImg;                   // the five stat bars, fill 0 to 1, in the
  engine::Ref<engine::Image> accuracyImg;                 // order of the rows of statBars
  engine::Ref<engine::Image> fireRateImg;
  engine::Ref<engine::Image> rangeImg;
  engine::Ref<engine::Image> ammoImg;
  engine::Ref<engine::Text> gunPriceText;              // its parent object is the price tag
  engine::Ref<engine::GameObject> gunSelectionScreen;  // this panel's own object, taken on its first frame

  GearSelection();

  void SelectCharacter();  // store the weapon on view; the panel stays open
  void SelectSkin(int j);  // no skins are authored: the weapon is shown bare

  // Reward receivers (the ads manager calls them; GetFreeCoins too when no video plays).
  void YesGunSelectionReward() override;
  void NoGunSelectionReward() override;

 protected:
  Items items() override;
  std::string greeting() const override;
  void ViewShown() override;
};
