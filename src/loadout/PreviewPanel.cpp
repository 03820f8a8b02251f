#include "loadout/PreviewPanel.h"

#include "frontend/FreeCoins.h"
#include "frontend/InfoDialoge.h"
#include "frontend/TopBarScript.h"
#include "platform/engine/Engine.h"
#include "platform/kits/OrbitCamera.h"
#include "platform/kits/Typewriter.h"
#include "profile/PlayerRecordsManager.h"

namespace loadout {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) { SetShown(object.get(), shown); }

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

int IndexOnScreen(int stored, int count, const std::string& what) {
  if (stored >= 0 && stored < count) return stored;
  engine::Engine::Current().log().Line("Stored " + what + " index " + std::to_string(stored) +
                                       " is not on this screen; showing " + what + " 0");
  return 0;
}

void RefreshPreviewCamera(engine::Ref<engine::GameObject>& cam, const engine::TemplateRef& recipe,
                          const engine::Ref<engine::GameObject>& spawn, const engine::Ref<engine::GameObject>& lookAt) {
  engine::Engine& engine = engine::Engine::Current();
  if (engine::GameObject* old = cam.get()) engine.Destroy(*old);
  cam.reset();
  if (!recipe) return;
  engine::GameObject* at = spawn.get();
  engine::GameObject& created = at ? engine.Instantiate(*recipe, at->transform().position(), at->transform().rotation())
                                   : engine.Instantiate(*recipe);
  cam = created;
  if (auto* orbit = created.GetComponentInChildren<kits::OrbitCamera>(true); orbit && lookAt) orbit->SetTarget(*lookAt);
}

void ButtonLock::Lock(engine::GameObject* extraButtonObject) {
  Release();
  for (engine::Button* button : engine::Engine::Current().FindAllActive<engine::Button>()) {
    button->interactable = false;
    buttons_.emplace_back(button);
  }
  if (extraButtonObject)
    if (auto* extra = extraButtonObject->GetComponent<engine::Button>()) {
      extra->interactable = false;
      buttons_.emplace_back(extra);
    }
  locked_ = true;
}

void ButtonLock::Release() {
  for (auto& ref : buttons_)
    if (engine::Button* button = ref.get()) button->interactable = true;
  buttons_.clear();
  locked_ = false;
}

namespace {

constexpr double kShowcaseStepSeconds = 1.5;

void Inform(const engine::Ref<InfoDialoge>& infoDialoge, const std::string& message) {
  if (InfoDialoge* dialog = infoDialoge.get()) dialog->ShowInformation(message);
}

}  // namespace

void ShopParts::PlayClick() const {
  if (engine::AudioSource* source = click.get()) source->Play();
}

void ShopParts::RefreshTopBar() const {
  if (TopBarScript* bar = topBar.get()) bar->Initialization();
}

void ShopParts::ShowPrice(std::optional<int> price) const {
  if (engine::Text* label = priceText.get()) label->text = price ? std::to_string(*price) : "";
}

void ShopParts::ShowLocks(int index) const {
  const bool owned = PlayerRecordsManager::IsFlagSet(ownership.get(index));
  SetShown(lockImage, !owned);
  SetShown(purchaseButton, !owned);
  if (engine::Text* label = priceText.get()) SetShown(label->gameObject().parent(), !owned);
  SetShown(selectButton, owned);
}

void ShopParts::Buy(int index, std::optional<int> price) const {
  if (!price) return;
  if (PlayerRecordsManager::GetCash() < *price) {
    SetShown(needCashDialoge, true);
    device.Vibrate();
    return;
  }
  {
    // Owned and paid for land together: a crash between them must not keep one alone.
    engine::StoreTransaction purchase(engine::Engine::Current().store());
    ownership.set(index, PlayerRecordsManager::FlagSet);
    PlayerRecordsManager::DeductCash(*price);
    purchase.Commit();
  }
  ShowLocks(index);
  RefreshTopBar();
}

void ShopParts::GiveFreeCoins() const {
  PlayerRecordsManager::SetCash(kFreeCoins);
  Inform(infoDialoge, kFreeCoinsMessage);
  SetShown(needCashDialoge, false);
  RefreshTopBar();
}

void ShopParts::NoFreeCoinsVideo() const {
  SetShown(needCashDialoge, false);
  Inform(infoDialoge, kNoVideoMessage);
}

void ShopParts::EndShowcase() const {
  if (!showcaseLock.locked()) return;
  SetShown(tutorialGuide, false);
  if (kits::Typewriter* typewriter = guideText.get()) typewriter->Stop();
  showcaseLock.Release();
}

engine::Routine Showcase(ShopParts parts, std::string greeting, int count, std::function<void(int)> show) {
  parts.showcaseLock.Lock(parts.purchaseButton.get());
  SetShown(parts.tutorialGuide, true);
  if (kits::Typewriter* typewriter = parts.guideText.get()) typewriter->Type(greeting);
  for (int i = 0; i < count; ++i) {
    show(i);
    co_await engine::WaitSeconds{kShowcaseStepSeconds};
  }
  show(0);
  parts.EndShowcase();
}

void GoToPreviousScreen(const engine::Ref<engine::GameObject>& self, engine::GameObject& fallback,
                        const engine::Ref<engine::GameObject>& previous) {
  // A press in the very frame the panel opened comes before its first frame; it is still this panel.
  (self ? *self.get() : fallback).SetActive(false);
  SetShown(previous, true);
}

}  // namespace loadout
