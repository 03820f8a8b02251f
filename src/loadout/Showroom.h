#pragma once
// The shop both loadout panels are: one item (a character, a weapon) on view at a time with
// its model, its name or information display, stat bars, a price tag or select button and a
// preview camera that orbits it; buying with cash, free cash for a rewarded video, the
// tutorial's guided showcase and the way back. CharacterSelection and GearSelection are this
// shop with their own names for the list on view and their own rules for choosing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/LoadoutScreen.h"
#include "loadout/PreviewPanel.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Ui.h"

class AdsManager;
struct GameData;
class TopBarScript;
class InfoDialoge;
namespace kits {
class Typewriter;
}

namespace loadout {

// One item's stat bar fills, 0 to 1, in the order of the panel's bars; none for an item the
// screen shows no bars for (its view leaves the bars as they were).
using StatRow = std::optional<std::vector<float>>;

// What tells the two shops apart, fixed for each kind of panel.
struct ShopKind {
  const char* item;  // "character" or "weapon", in log lines
  std::int32_t (*storedChoice)();
  OwnershipRecord ownership;
  std::optional<std::int32_t> (GameData::*price)(int index) const;
  int coinsPurpose;                      // reward purpose code of the free cash
  void (AdsManager::*showQuillCoins)();  // the Quill network's free-cash placement
  bool AdsManager::*rewardFlag;          // raised by the ads manager when the video paid
};

class Showroom : public engine::Component, public LoadoutScreen {
 public:
  std::shared_ptr<const GameData> gameData;                 // prices each item
  engine::Ref<TopBarScript> topBar;                         // refreshed after cash changes
  engine::Ref<engine::GameObject> cam;                      // current preview camera; none until first opened
  engine::Ref<engine::GameObject> lockImageOfChar;          // shown while the item on view is not owned
  engine::Ref<engine::GameObject> selectCharacterButton;    // shown while it is owned
  engine::Ref<engine::GameObject> purchaseCharacterButton;  // shown while it is not owned
  engine::Ref<engine::GameObject> rotHand;                  // shown every time the panel opens
  engine::Ref<engine::GameObject> tutorialGuide;            // the showcase guide
  engine::Ref<kits::Typewriter> guideText;                  // the guide's text
  engine::Ref<engine::AudioSource> buttonAudioSource;       // click sound
  engine::Ref<engine::GameObject> needCashDialoge;          // not-enough-cash dialog with the free-cash button
  engine::Ref<InfoDialoge> infoDialoge;                     // the shared information dialog
  engine::Ref<engine::GameObject> previousScreen;           // where GoToPreviousScreen returns; TakeMyReference sets it
  std::vector<StatRow> statBars;                            // authored per item index from the item data

  // What the scene hands the shop for its items, whatever names the panel gives its own fields.
  struct Stock {
    std::vector<engine::Ref<engine::GameObject>> models;    // one model per item index
    std::vector<engine::Ref<engine::GameObject>> displays;  // one name or information display per index
    engine::TemplateRef camera;                             // preview camera; carries a kits::OrbitCamera
    engine::Ref<engine::GameObject> cameraIns;              // pose each preview camera is created at
    engine::Ref<engine::GameObject> viewPos;                // what the orbit camera looks at
    engine::Ref<engine::Text> priceText;                    // its parent object is the price tag
    std::vector<engine::Ref<engine::Image>> bars;           // the stat bars, in the order of statBars' rows
  };
  // Puts `stock` into the panel's own fields; bars beyond the panel's are left out.
  void TakeStock(Stock stock);

  // Controls.
  void NextCharacter();      // the next item, stopping at the last
  void PreviousCharacter();  // the previous item, stopping at the first
  void SelectCharacterByIndex(int i);
  void BuyCharacter();
  void GetFreeCoins();
  void CheckForLocks();
  void GoToPreviousScreen();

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
  // The panel's own fields under their own names.
  struct Items {
    int& index;                                              // the item on view
    std::vector<engine::Ref<engine::GameObject>>& models;    // one model per item index
    std::vector<engine::Ref<engine::GameObject>>& displays;  // one name or information display per index
    engine::TemplateRef& camera;                             // preview camera; carries a kits::OrbitCamera
    engine::Ref<engine::GameObject>& cameraIns;              // pose each preview camera is created at
    engine::Ref<engine::GameObject>& viewPos;                // what the orbit camera looks at
    engine::Ref<engine::Text>& priceText;                    // its parent object is the price tag
    engine::Ref<engine::GameObject>& screen;                 // this panel's own object, taken on its first frame
    std::vector<engine::Ref<engine::Image>*> bars;           // the stat bars, in the order of statBars' rows
  };

  explicit Showroom(const ShopKind& kind) : kind_(kind) {}

  virtual Items items() = 0;
  virtual std::string greeting() const = 0;  // the showcase guide's text
  // After a new item came on view (the weapon panel switches its toggle on).
  virtual void ViewShown() {}

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void PlayClick();
  void NoFreeCoinsVideo();  // closes the need-cash dialog and says no video could play

 private:
  void ChangeView(int newIndex);
  void ShowCurrent(bool shown);
  void RefreshTopBar();
  void EndShowcase();
  std::optional<std::int32_t> PriceOfCurrent();

  const ShopKind& kind_;
  ButtonLock showcaseLock_;
};

}  // namespace loadout
