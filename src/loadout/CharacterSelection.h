#pragma once
// The character panel of the menu scene: the loadout shop over the playable characters, with
// four stat bars; choosing a character leaves the panel, and the fifth waits for ten missions
// of story one.

#include <string>
#include <vector>

#include "ads/RewardReceivers.h"
#include "loadout/Showroom.h"

class CharacterSelection final : public loadout::Showroom, public CharacterSelectionRewardReceiver {
 public:
  engine::TemplateRef charCamera;                           // preview camera; carries a kits::OrbitCamera
  engine::Ref<engine::GameObject> charCameraIns;            // pose each preview camera is created at
  engine::Ref<engine::GameObject> charCameraViewPos;        // what the orbit camera looks at
  std::vector<engine::Ref<engine::GameObject>> characters;  // one model per character index
  std::vector<engine::Ref<engine::GameObject>> charNames;   // one name display per character index
  int currentCharacterIndex = 0;                            // the character on view
  engine::Ref<engine::Text> characterPriceText;             // its parent object is the price tag
  engine::Ref<engine::Image> accuracySlider;                // the four stat bars, fill 0 to 1, in the
  engine::Ref<engine::Image> HealthSlider;                  // order of the rows of statBars
  engine::Ref<engine::Image> damageSlider;
  engine::Ref<engine::Image> armorSlider;
  engine::Ref<engine::GameObject> charSelectionScreen;  // this panel's own object, taken on its first frame

  // The story-one mission the fifth character (index 4) waits for.
  static constexpr int kFifthCharacterMission = 10;

  CharacterSelection();

  void SelectCharacter();  // choose the character on view and go back

  // Reward receivers (the ads manager calls them; GetFreeCoins too when no video plays).
  void YesCharacterSelectionReward() override;
  void NoCharacterSelectionReward() override;

 protected:
  Items items() override;
  std::string greeting() const override;
};
