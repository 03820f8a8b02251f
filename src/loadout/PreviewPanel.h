#pragma once
// Small pieces of the loadout shop: safe lookups into its authored lists, the preview camera
// swap, the button lock of the guided showcase and where ownership is kept.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Ui.h"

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

}  // namespace loadout
