#pragma once
// Small pieces the character and weapon panels share: safe lookups into their authored lists,
// the preview camera swap, the button lock of the guided showcase, and the shop flows (buying,
// free cash, the lock display, the showcase, going back) over the pieces both panels author.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Ui.h"

class TopBarScript;
class InfoDialoge;
namespace kits {
class Typewriter;
}

namespace loadout {

// The entry at `index`, or null when the index is outside the list or the object is gone.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

// Shows or hides what `object` names; an empty reference is skipped.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
void SetShown(engine::GameObject* object, bool shown);

// `stored` when it names an entry of a list of `count`, else 0 with a log line naming `what`
// (a damaged profile or content with fewer items must not index past the list).
int IndexOnScreen(int stored, int count, const std::string& what);

// Replaces `cam` with a new camera made from `recipe` at the pose of `spawn`, looking at
// `lookAt` through its orbit camera. Without a recipe the old camera is still removed.
void RefreshPreviewCamera(engine::Ref<engine::GameObject>& cam, const engine::TemplateRef& recipe,
                          const engine::Ref<engine::GameObject>& spawn, const engine::Ref<engine::GameObject>& lookAt);

// The showcase's lock: every button active at Lock time plus one more, non-interactive until
// Release. Releasing twice, or without a lock, does nothing.
class ButtonLock {
 public:
  void Lock(engine::GameObject* extraButtonObject);
  void Release();
  bool locked() const { return locked_; }

 private:
  std::vector<engine::Ref<engine::Button>> buttons_;
  bool locked_ = false;
};

// Where the profile keeps whether each item of a panel is owned.
struct OwnershipRecord {
  std::int32_t (*get)(int index);
  void (*set)(int index, std::int32_t value);
};

// A panel's authored pieces that its shop flows work on, borrowed for one call (or for the
// showcase routine, which the panel itself runs and ends).
struct ShopParts {
  engine::Device& device;  // the panel's own engine's: buying short of cash vibrates
  OwnershipRecord ownership;
  ButtonLock& showcaseLock;
  const engine::Ref<engine::AudioSource>& click;
  const engine::Ref<TopBarScript>& topBar;
  const engine::Ref<engine::GameObject>& needCashDialoge;
  const engine::Ref<InfoDialoge>& infoDialoge;
  const engine::Ref<engine::Text>& priceText;  // its parent object is the price tag
  const engine::Ref<engine::GameObject>& lockImage;
  const engine::Ref<engine::GameObject>& purchaseButton;
  const engine::Ref<engine::GameObject>& selectButton;
  const engine::Ref<engine::GameObject>& tutorialGuide;
  const engine::Ref<kits::Typewriter>& guideText;

  void PlayClick() const;
  void RefreshTopBar() const;
  // Shows the price of the item on view; an item without one shows an empty tag.
  void ShowPrice(std::optional<int> price) const;
  // Lock image, price tag and buy button while item `index` is not owned, else the select button.
  void ShowLocks(int index) const;
  // Buys item `index` for `price` cash; short of cash, opens the need-cash dialog and vibrates.
  // Without a price nothing happens (the catalogue has logged it).
  void Buy(int index, std::optional<int> price) const;
  // A watched free-cash video: the free coins (50) are added to the player's cash.
  void GiveFreeCoins() const;
  void NoFreeCoinsVideo() const;
  // Ends a running showcase; without one it does nothing.
  void EndShowcase() const;
};

// The tutorial's tour: locks the menu and the buy button, greets with `greeting`, shows each of
// `count` items a moment through `show`, then the first again, and unlocks. The routine keeps
// its own copy of `parts`; they name the panel's fields, and the panel ends it before it goes.
engine::Routine Showcase(ShopParts parts, std::string greeting, int count, std::function<void(int)> show);

// Hides the panel (`self`, or `fallback` before its first frame took it) and shows `previous`.
void GoToPreviousScreen(const engine::Ref<engine::GameObject>& self, engine::GameObject& fallback,
                        const engine::Ref<engine::GameObject>& previous);

}  // namespace loadout
