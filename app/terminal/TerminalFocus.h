#pragma once
// Which control has the terminal's focus. When a panel is shown the focus goes to its first
// control that can be used (or to the control the tutorial points at), not to the top bar
// that stays on every menu. A panel shown in place of the one pressed on takes it on its
// control of the same name and place (the other story page's Story 2); coming back to a
// panel, or when what held the focus goes away (a dialog or a small panel closes), it goes
// back to where it last was. A control that
// appears on a panel already shown leaves the focus where the player moved it (Buy after Next).

#include <string>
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
  // Once a frame, with the focusable widgets in drawing order and the control the tutorial
  // points at (null: none). Returns the focus.
  engine::Component* Update(const std::vector<FocusableWidget>& focusables, engine::Component* pointedAt);
  // The player moved the focus.
  void Set(engine::Component* widget);
  engine::Component* focused() const { return focused_.get(); }

 private:
  static constexpr size_t kRemembered = 32;
  void Focus(engine::Component* widget);

  engine::Ref<engine::Component> focused_;
  std::vector<engine::Ref<engine::Component>> history_;  // earlier focuses, the latest last
  std::vector<engine::Component*> previous_;             // last frame's focusables
  std::vector<const engine::GameObject*> panelsBefore_;  // the panels they stood on
  engine::Component* pointedBefore_ = nullptr;
  bool chosen_ = false;  // the player moved the focus there
  // The focus's name and place on its panel, for when the panel goes.
  std::string focusedLabel_;
  int focusedPlace_ = -1;
};

}  // namespace app
