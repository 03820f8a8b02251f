#pragma once
// The weapon panel of the menu scene: one weapon model on view at a time with its
// information display, toggle, stat bars, price tag or select button and an orbitable
// preview camera; buying with cash, free cash for a rewarded video, and the tutorial's
// guided showcase. Choosing a weapon stores it and leaves the panel open.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/RewardReceivers.h"
#include "frontend/LoadoutScreen.h"
#include "loadout/PreviewPanel.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"
#include "platform/engine/Ui.h"

struct GameData;
class TopBarScript;
class InfoDialoge;
namespace kits {
class Typewriter;
}

class GearSelection final : public engine::Component, public LoadoutScreen, public GunSelectionRewardReceiver {
 public:
  int currentGunIndex = 0;                                  // the weapon on view
  engine::TemplateRef gunCamera;                            // preview camera; carries a kits::OrbitCamera
  engine::Ref<engine::GameObject> gunCameraIns;             // pose each preview camera is created at
  engine::Ref<engine::GameObject> gunCameraViewPos;         // what the orbit camera looks at
  engine::Ref<engine::GameObject> cam;                      // current preview camera; none until first opened
  std::vector<engine::Ref<engine::Toggle>> gunsToggle;      // one per weapon, indexed like guns
  std::vector<engine::Ref<engine::GameObject>> guns;        // one model per weapon index
  std::vector<engine::Ref<engine::GameObject>> gunsInfo;    // one information display per weapon index
  engine::Ref<engine::GameObject> rotHand;                  // shown every time the panel opens
  std::shared_ptr<const GameData> gameData;                 // its gunPrice prices each weapon
  engine::Ref<engine::GameObject> lockImageOfChar;          // shown while the weapon on view is not owned
  engine::Ref<engine::GameObject> selectCharacterButton;    // shown while it is owned
  engine::Ref<engine::GameObject> purchaseCharacterButton;  // shown while it is not owned
  engine::Ref<engine::GameObject> tutorialGuide;            // the showcase guide
  engine::Ref<kits::Typewriter> guideText;                  // the guide's text
  engine::Ref<engine::Image> damageImg;                     // the five stat bars, fill 0 to 1
  engine::Ref<engine::Image> accuracyImg;
  engine::Ref<engine::Image> fireRateImg;
  engine::Ref<engine::Image> rangeImg;
  engine::Ref<engine::Image> ammoImg;
  engine::Ref<TopBarScript> topBar;                    // refreshed after cash changes
  engine::Ref<engine::Text> gunPriceText;              // its parent object is the price tag
  engine::Ref<engine::AudioSource> buttonAudioSource;  // click sound
  engine::Ref<engine::GameObject> previousScreen;      // where GoToPreviousScreen returns; TakeMyReference sets it
  engine::Ref<engine::GameObject> gunSelectionScreen;  // this panel's own object, taken on its first frame
  engine::Ref<engine::GameObject> needCashDialoge;     // not-enough-cash dialog with the free-cash button
  engine::Ref<InfoDialoge> infoDialoge;                // the shared information dialog

  // Controls.
  void NextCharacter();
  void PreviousCharacter();
  void SelectCharacterByIndex(int i);
  void SelectCharacter();
  void BuyCharacter();
  void GetFreeCoins();
  void CheckForLocks();
  void SelectSkin(int j);
  void GoToPreviousScreen();

  // Reward receivers (the ads manager calls them; GetFreeCoins too when no video plays).
  void YesGunSelectionReward() override;
  void NoGunSelectionReward() override;

  // LoadoutScreen.
  void TakeMyReference(engine::GameObject& screen) override;
  void ForTurorial() override;

  // Internal steps, public for the scene's bindings and tests.
  void HideAllCharacters();
  void CharacterInitialization();
  void UpdatePrices();
  void SetCharacterStats(int gunID);
  void GoogleRewardPlayer();
  engine::Routine showcaseCHaracter();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void PlayClick();
  void ChangeView(int newIndex);
  void ShowCurrent(bool shown);
  void SwitchToggleOn();
  void RefreshTopBar();
  std::optional<int> PriceOfCurrent() const;
  loadout::ShopParts Shop();

  loadout::ButtonLock showcaseLock_;
};
