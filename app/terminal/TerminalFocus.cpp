#include "terminal/TerminalFocus.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace app {
namespace {

bool Holds(const std::vector<FocusableWidget>& list, const engine::Component* widget) {
  return widget && std::any_of(list.begin(), list.end(), [&](const FocusableWidget& f) { return f.widget == widget; });
}

// The panel a control stands on: its object's parent (a control at the root is a panel alone).
const engine::GameObject* PanelOf(const engine::Component& widget) {
  const engine::GameObject& object = widget.gameObject();
  return object.parent() ? object.parent() : &object;
}

std::string LabelOf(const engine::Component* widget) {
  if (const auto* button = dynamic_cast<const engine::Button*>(widget)) return button->label;
  if (const auto* toggle = dynamic_cast<const engine::Toggle*>(widget)) return toggle->label;
  if (const auto* slider = dynamic_cast<const engine::Slider*>(widget)) return slider->label;
  return {};
}

}  // namespace

void FocusKeeper::Set(engine::Component* widget) {
  Focus(widget);
  chosen_ = true;
}

void FocusKeeper::Focus(engine::Component* widget) {
  chosen_ = false;  // Set marks a focus the player chose, after this
  if (widget == focused_.get()) return;
  if (focused_) {
    std::erase_if(history_, [&](const engine::Ref<engine::Component>& r) { return !r || r.get() == focused_.get(); });
    history_.push_back(focused_);
    if (history_.size() > kRemembered) history_.erase(history_.begin());
  }
  focused_ = widget;
}

engine::Component* FocusKeeper::Update(const std::vector<FocusableWidget>& focusables, engine::Component* pointedAt) {
  // The name and place of the focus as last drawn (the player may have moved it since).
  if (focused_) {
    focusedLabel_ = LabelOf(focused_.get());
    focusedPlace_ = -1;
    if (const auto own = std::find(previous_.begin(), previous_.end(), focused_.get()); own != previous_.end()) {
      const auto at = own - previous_.begin();
      focusedPlace_ =
          static_cast<int>(std::count(panelsBefore_.begin(), panelsBefore_.begin() + at, panelsBefore_[at]));
    }
  }
  std::vector<const engine::GameObject*> panels;
  std::vector<engine::Component*> fresh;  // controls off the top bar on a panel just shown
  std::vector<engine::Component*> added;  // controls off the top bar not there last frame
  for (const auto& f : focusables) {
    const engine::GameObject* panel = PanelOf(*f.widget);
    panels.push_back(panel);
    if (f.inTopBar) continue;
    if (std::find(previous_.begin(), previous_.end(), f.widget) == previous_.end()) added.push_back(f.widget);
    if (std::find(panelsBefore_.begin(), panelsBefore_.end(), panel) == panelsBefore_.end()) fresh.push_back(f.widget);
  }
  const bool held = Holds(focusables, focused_.get());
  const bool inTopBar = held && std::any_of(focusables.begin(), focusables.end(), [&](const FocusableWidget& f) {
                          return f.widget == focused_.get() && f.inTopBar;
                        });
  // The latest earlier focus that is on screen again and passes `where`.
  const auto remembered = [&](auto where) -> engine::Component* {
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
      if (Holds(focusables, it->get()) && where(it->get())) return it->get();
    return nullptr;
  };
  const auto inFresh = [&](const engine::Component* w) {
    return std::find(fresh.begin(), fresh.end(), w) != fresh.end();
  };

  // A control's place among those of its panel, counted from 0.
  const auto placeOf = [&](const engine::Component* widget) {
    int place = 0;
    for (const auto& f : focusables) {
      if (f.widget == widget) return place;
      if (PanelOf(*f.widget) == PanelOf(*widget)) ++place;
    }
    return -1;
  };

  if (pointedAt && pointedAt != pointedBefore_ && Holds(focusables, pointedAt)) {
    Focus(pointedAt);
  } else if (!fresh.empty()) {
    // A panel was shown in place of the one pressed on: on its control of the same name and
    // place (the other story page's Story 1), else back where the player last was on it, else
    // on its first control.
    engine::Component* to = nullptr;
    if (!held && !focusedLabel_.empty())
      for (engine::Component* w : fresh)
        if (LabelOf(w) == focusedLabel_ && placeOf(w) == focusedPlace_) {
          to = w;
          break;
        }
    if (!to) to = remembered(inFresh);
    Focus(to ? to : fresh.front());
  } else if (!held) {
    // What held the focus went away (a small panel closed): back to where it was before.
    engine::Component* to = remembered([](const engine::Component*) { return true; });
    if (!to)
      for (const auto& f : focusables)
        if (!f.inTopBar) {
          to = f.widget;
          break;
        }
    if (!to && !focusables.empty()) to = focusables.front().widget;
    Focus(to);
  } else if ((inTopBar || !focused_) && !added.empty()) {
    // Controls became usable while the focus waited on the top bar (a showcase ended).
    Focus(added.front());
  } else if (!chosen_ && std::any_of(added.begin(), added.end(),
                                     [&](const engine::Component* w) { return PanelOf(*w) == PanelOf(*focused_); })) {
    // A control came on the panel while the focus waits where it was put (a dialog's field
    // after its prompt is typed): the panel's first control leads. Once the player has moved
    // the focus, what comes (Buy after Next) leaves it be.
    for (const auto& f : focusables)
      if (!f.inTopBar && PanelOf(*f.widget) == PanelOf(*focused_)) {
        Focus(f.widget);
        break;
      }
  }
  if (!Holds(focusables, focused_.get())) focused_ = focusables.empty() ? nullptr : focusables.front().widget;
  // A pointer that stays on a control already holding the focus is not pointed at again.
  pointedBefore_ = Holds(focusables, pointedAt) ? pointedAt : nullptr;
  previous_.clear();
  for (const auto& f : focusables) previous_.push_back(f.widget);
  panelsBefore_ = std::move(panels);
  return focused_.get();
}

}  // namespace app
