#include "terminal/TerminalFocus.h"

#include <algorithm>

namespace app {
namespace {

bool Holds(const std::vector<FocusableWidget>& list, const engine::Component* widget) {
  return widget && std::any_of(list.begin(), list.end(), [&](const FocusableWidget& f) { return f.widget == widget; });
}

// The first control off the top bar that was not there last frame (any, when `previous` is
// null), else, with no `previous`, the first control at all.
engine::Component* FirstUsable(const std::vector<FocusableWidget>& list,
                               const std::vector<engine::Component*>* previous) {
  for (const auto& f : list)
    if (!f.inTopBar && (!previous || std::find(previous->begin(), previous->end(), f.widget) == previous->end()))
      return f.widget;
  if (!previous && !list.empty()) return list.front().widget;
  return nullptr;
}

}  // namespace

engine::Component* FocusKeeper::Update(const std::vector<FocusableWidget>& focusables, bool dialogShown,
                                       engine::Component* pointedAt) {
  const bool dialogOpened = dialogShown && !dialogBefore_;
  const bool dialogClosed = !dialogShown && dialogBefore_;
  if (dialogOpened) beforeDialog_ = focused_;
  if (dialogClosed && beforeDialog_ && Holds(focusables, beforeDialog_.get())) {
    focused_ = beforeDialog_;
  } else if (pointedAt && pointedAt != pointedBefore_ && Holds(focusables, pointedAt)) {
    focused_ = pointedAt;
  } else if (engine::Component* fresh = FirstUsable(focusables, &previous_)) {
    // A panel was shown, or its controls became usable: start on its first control.
    focused_ = fresh;
  }
  if (dialogClosed) beforeDialog_.reset();
  if (!Holds(focusables, focused_.get())) focused_ = FirstUsable(focusables, nullptr);
  // A pointer that stays on a control already holding the focus is not pointed at again.
  pointedBefore_ = Holds(focusables, pointedAt) ? pointedAt : nullptr;
  dialogBefore_ = dialogShown;
  previous_.clear();
  for (const auto& f : focusables) previous_.push_back(f.widget);
  return focused_.get();
}

}  // namespace app
