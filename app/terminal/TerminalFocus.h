#pragma once
// Which control has the terminal's focus. When a panel is shown the focus goes to its first
// control that can be used (or to the control the tutorial points at), not to the top bar
// that stays on every menu; when a dialog closes it goes back to where it was.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace app {

struct FocusableWidget {
  engine::Component* widget = nullptr;
  bool inTopBar = false;  // part of the bar that stays on every menu screen
};

class FocusKeeper {
 public:
  // Once a frame, with the focusable widgets in drawing order, whether a dialog (a modal
  // panel) is up, and the control the tutorial points at (null: none). Returns the focus.
  engine::Component* Update(const std::vector<FocusableWidget>& focusables, bool dialogShown,
                            engine::Component* pointedAt);
  // The player moved the focus.
  void Set(engine::Component* widget) { focused_ = widget; }
  engine::Component* focused() const { return focused_.get(); }

 private:
  engine::Ref<engine::Component> focused_;
  engine::Ref<engine::Component> beforeDialog_;  // the focus when the dialog opened
  std::vector<engine::Component*> previous_;     // last frame's focusables
  engine::Component* pointedBefore_ = nullptr;
  bool dialogBefore_ = false;
};

}  // namespace app
