#pragma once
// The character panel of the menu scene: one character model on view at a time with its
// name, stat bars, price tag or select button and an orbitable preview camera; buying with
// cash, free cash for a rewarded video, and the tutorial's guided showcase.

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

class CharacterSelection final : public engine::Component,
                                 public LoadoutScreen,
                                 public CharacterSelectionRewardReceiver {
 public:
  std::shared_ptr<const GameData> gameData;                 // its characterPrices price each character
  engine::Ref<TopBarScript> topBar;                         // refreshed after cash changes
  engine::TemplateRef charCamera;                           // preview camera; carries a kits::OrbitCamera
  engine::Ref<engine::GameObject> charCameraIns;            // pose each preview camera is created at
  engine::Ref<engine::GameObject> charCameraViewPos;        // what the orbit camera looks at
  engine::Ref<engine::GameObject> cam;                      // current preview camera; none until first opened
  std::vector<engine::Ref<engine::GameObject>> characters;  // one model per character index
  std::vector<engine::Ref<engine::GameObject>> charNames;   // one name display per character index
  int currentCharacterIndex = 0;                            // the character on view
  engine::Ref<engine::Text> characterPriceText;             // its parent object is the price tag
  engine::Ref<engine::GameObject> lockImageOfChar;          // shown while the character on view is not owned
  engine::Ref<engine::GameObject> selectCharacterButton;    // shown while it is owned
  engine::Ref<engine::GameObject> purchaseCharacterButton;  // shown while it is not owned
  engine::Ref<engine::GameObject> rotHand;                  // shown every time the panel opens
  engine::Ref<engine::GameObject> tutorialGuide;            // the showcase guide
  engine::Ref<kits::Typewriter> guideText;                  // the guide's text
  engine::Ref<engine::Image> accuracySlider;                // the four stat bars, fill 0 to 1
  engine::Ref<engine::Image> HealthSlider;
  engine::Ref<engine::Image> damageSlider;
  engine::Ref<engine::Image> armorSlider;
  engine::Ref<engine::AudioSource> buttonAudioSource;   // click sound
  engine::Ref<engine::GameObject> needCashDialoge;      // not-enough-cash dialog with the free-cash button
  engine::Ref<InfoDialoge> infoDialoge;                 // the shared information dialog
  engine::Ref<engine::GameObject> previousScreen;       // where GoToPreviousScreen returns; TakeMyReference sets it
  engine::Ref<engine::GameObject> charSelectionScreen;  // this panel's own object, taken on its first frame

  // The story-one mission the fifth character (index 4) waits for.
  static constexpr int kFifthCharacterMission = 10;

  // Controls.
  void NextCharacter();
  void PreviousCharacter();
  void SelectCharacterByIndex(int i);
  void SelectCharacter();
  void BuyCharacter();
  void GetFreeCoins();
  void CheckForLocks();
  void GoToPreviousScreen();

  // Reward receivers (the ads manager calls them; GetFreeCoins too when no video plays).
  void YesCharacterSelectionReward() override;
  void NoCharacterSelectionReward() override;

  // LoadoutScreen.
  void TakeMyReference(engine::GameObject& screen) override;
  void ForTurorial() override;

  // Internal steps, public for the scene's bindings and tests.
  void HideAllCharacters();
  void CharacterInitialization();
  void UpdatePrices();
  void SetCharacterStats(int index);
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
  void RefreshTopBar();
  std::optional<int> PriceOfCurrent() const;
  loadout::ShopParts Shop();

  loadout::ButtonLock showcaseLock_;
};
