/*
 * Runs a shop panel from opening to closing. Opening hides every item, takes the stored choice as
 * the index on view and then refreshes model, camera, stats, price and locks; every later move
 * goes through ChangeView, which repeats those steps for the new index. The methods reach the
 * concrete panel's fields through items(), whose members are references, so a write through it
 * lands in the panel. Buying and rewards change the cash and then refresh the top bar, and the
 * tutorial tour drives the same ChangeView while the buttons are locked.
 */
#include "loadout/Showroom.h"

#include <algorithm>

#include "frontend/FreeCoins.h"
#include "frontend/InfoDialoge.h"
#include "frontend/TopBarScript.h"
#include "platform/engine/Engine.h"
#include "platform/kits/Typewriter.h"
#include "profile/GameData.h"
#include "profile/PlayerRecordsManager.h"

namespace loadout {

namespace {

constexpr double kShowcaseStepSeconds = 1.5;

void Inform(const engine::Ref<InfoDialoge>& infoDialoge, const std::string& message) {
  if (InfoDialoge* dialog = infoDialoge.get()) dialog->ShowInformation(message);
}

}  // namespace

void Showroom::OnEnable() {
  // Hiding everything comes first because the next call overwrites the index and shows only the
  // new item; a model left on from before would stay beside it. Prices and locks come after, since
  // both read that index.
  HideAllCharacters();
  CharacterInitialization();
  RefreshTopBar();
  UpdatePrices();
  CheckForLocks();
  SetShown(rotHand, true);
}

void Showroom::Start() { items().screen = gameObject(); }

void Showroom::Update() {
  // Second way to the reward besides the receiver callbacks: the flag named by the shop's table is
  // polled every frame.
  if (TakeRewardFlag(kind_.rewardFlag)) GoogleRewardPlayer();
}

void Showroom::OnDisable() {
  HideAllCharacters();
  // Hiding the panel ends the showcase routine; the menu must not stay locked behind it.
  EndShowcase();
}

void Showroom::HideAllCharacters() {
  const Items on = items();
  for (auto& model : on.models) SetShown(model, false);
  for (auto& display : on.displays) SetShown(display, false);
}

void Showroom::CharacterInitialization() {
  const Items on = items();
  // Writes the panel's own index through the reference. A stored 7 on a panel of five models
  // becomes 0.
  on.index = IndexOnScreen(kind_.storedChoice(), static_cast<int>(on.models.size()), kind_.item);
  ShowCurrent(true);
  ViewShown();
  RefreshPreviewCamera(cam, on.camera, on.cameraIns, on.viewPos);
  SetCharacterStats(on.index);
}

void Showroom::NextCharacter() {
  const Items on = items();
  // With three models last is 2, so pressing next on item 2 gives min(3, 2) = 2 and the same item
  // is rebuilt. An empty list gives 0 instead of -1.
  const int last = std::max(0, static_cast<int>(on.models.size()) - 1);
  ChangeView(std::min(on.index + 1, last));
}

void Showroom::PreviousCharacter() { ChangeView(std::max(items().index - 1, 0)); }

void Showroom::SelectCharacterByIndex(int i) { ChangeView(i); }

void Showroom::ChangeView(int newIndex) {
  PlayClick();
  // Has to run before the index changes, because it finds the model and display to hide by the
  // current index.
  ShowCurrent(false);
  const Items on = items();
  on.index = newIndex;
  ShowCurrent(true);
  ViewShown();
  RefreshPreviewCamera(cam, on.camera, on.cameraIns, on.viewPos);
  CheckForLocks();
  UpdatePrices();
  SetCharacterStats(newIndex);
}

void Showroom::BuyCharacter() {
  PlayClick();
  const std::optional<std::int32_t> price = PriceOfCurrent();
  if (!price) return;  // the catalogue has logged the missing price
  // Cash equal to the price is enough: 500 against 500 passes and the whole amount is deducted.
  if (PlayerRecordsManager::GetCash() < *price) {
    SetShown(needCashDialoge, true);
    engine().device().Vibrate();
    return;
  }
  {
    // Owned and paid for land together: a crash between them must not keep one alone.
    engine::StoreTransaction purchase(engine().store());
    kind_.ownership.set(items().index, PlayerRecordsManager::FlagSet);
    PlayerRecordsManager::DeductCash(*price);
    purchase.Commit();
  }
  // Reads the ownership flag just written, so the buy button and price tag give way to the select
  // button.
  CheckForLocks();
  RefreshTopBar();
}

void Showroom::GetFreeCoins() {
  PlayClick();
  // A request that is turned down gets the no-video message at once, without waiting for a
  // callback.
  if (!AskForFreeCoinsVideo(kind_.coinsPurpose, kind_.showQuillCoins)) NoFreeCoinsVideo();
}

void Showroom::GoogleRewardPlayer() {
  PlayerRecordsManager::SetCash(kFreeCoins);
  Inform(infoDialoge, kFreeCoinsMessage);
  SetShown(needCashDialoge, false);
  RefreshTopBar();
}

void Showroom::NoFreeCoinsVideo() {
  SetShown(needCashDialoge, false);
  Inform(infoDialoge, kNoVideoMessage);
}

void Showroom::UpdatePrices() {
  const std::optional<std::int32_t> price = PriceOfCurrent();
  // An item without a price shows an empty tag.
  if (engine::Text* label = items().priceText.get()) label->text = price ? std::to_string(*price) : "";
}

void Showroom::CheckForLocks() {
  const Items on = items();
  const bool owned = PlayerRecordsManager::IsFlagSet(kind_.ownership.get(on.index));
  SetShown(lockImageOfChar, !owned);
  SetShown(purchaseCharacterButton, !owned);
  // The label's parent is the whole tag, so its background disappears along with the number once
  // the item is owned.
  if (engine::Text* label = on.priceText.get()) SetShown(label->gameObject().parent(), !owned);
  SetShown(selectCharacterButton, owned);
}

void Showroom::SetCharacterStats(int index) {
  if (index < 0 || index >= static_cast<int>(statBars.size())) return;
  const StatRow& row = statBars[static_cast<size_t>(index)];
  if (!row) return;
  const std::vector<engine::Ref<engine::Image>*> shown = items().bars;
  // Stops at the shorter of the two lists: a row of four values on a panel of five bars sets the
  // first four and leaves the fifth as it was.
  for (size_t i = 0; i < shown.size() && i < row->size(); ++i)
    if (engine::Image* bar = shown[i]->get()) bar->SetFillAmount((*row)[i]);
}

void Showroom::TakeStock(Stock stock) {
  // Assignments through these references fill the panel's own fields. The index and the screen
  // object are left alone, as the stock carries neither.
  const Items own = items();
  own.models = std::move(stock.models);
  own.displays = std::move(stock.displays);
  own.camera = std::move(stock.camera);
  own.cameraIns = stock.cameraIns;
  own.viewPos = stock.viewPos;
  own.priceText = stock.priceText;
  for (size_t i = 0; i < own.bars.size() && i < stock.bars.size(); ++i) *own.bars[i] = stock.bars[i];
}

void Showroom::TakeMyReference(engine::GameObject& screen) { previousScreen = screen; }

void Showroom::GoToPreviousScreen() {
  // A press in the very frame the panel opened comes before its first frame; it is still this panel.
  engine::Ref<engine::GameObject>& self = items().screen;
  (self ? *self.get() : gameObject()).SetActive(false);
  SetShown(previousScreen, true);
}

void Showroom::ForTurorial() { StartCoroutine(showcaseCHaracter()); }

// The tutorial's tour: every button on screen and the buy button locked, each item shown a
// moment, then the first again, and everything unlocked. It ends with the panel.
engine::Routine Showroom::showcaseCHaracter() {
  // The buy button is passed separately because it is hidden while an owned item is on view; the
  // tour can reveal it later through CheckForLocks, and it must not be pressable then.
  showcaseLock_.Lock(purchaseCharacterButton.get());
  SetShown(tutorialGuide, true);
  if (kits::Typewriter* typewriter = guideText.get()) typewriter->Type(greeting());
  const int count = static_cast<int>(items().models.size());
  for (int i = 0; i < count; ++i) {
    SelectCharacterByIndex(i);
    // Three items take 3 x 1.5 = 4.5 seconds before the view returns to the first.
    co_await engine::WaitSeconds{kShowcaseStepSeconds};
  }
  SelectCharacterByIndex(0);
  EndShowcase();
}

void Showroom::PlayClick() {
  if (engine::AudioSource* source = buttonAudioSource.get()) source->Play();
}

void Showroom::ShowCurrent(bool shown) {
  const Items on = items();
  SetShown(At(on.models, on.index), shown);
  SetShown(At(on.displays, on.index), shown);
}

void Showroom::RefreshTopBar() {
  if (TopBarScript* bar = topBar.get()) bar->Initialization();
}

void Showroom::EndShowcase() {
  // Both the end of the tour and the closing of the panel come here. Without a lock there is no
  // tour to end, so the guide and its text are left alone.
  if (!showcaseLock_.locked()) return;
  SetShown(tutorialGuide, false);
  if (kits::Typewriter* typewriter = guideText.get()) typewriter->Stop();
  showcaseLock_.Release();
}

std::optional<std::int32_t> Showroom::PriceOfCurrent() {
  // Missing data gives the same empty result as an item without a price: the tag is blank and
  // BuyCharacter stops before touching cash.
  if (!gameData) return std::nullopt;
  return ((*gameData).*kind_.price)(items().index);
}

}  // namespace loadout
