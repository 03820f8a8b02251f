/*
 * Applies input and code-side changes to widgets, and picks the widgets a player can reach. The
 * player paths first check that the widget is active, enabled and interactable, then tell the
 * engine's onWidgetInput hook, then change state and run listeners. The hook therefore sees the
 * raw input, before any clamping or cutting. Setters called from code skip both the hook and the
 * listeners.
 */
#include "platform/engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  // std::clamp hands NaN back unchanged, as both its comparisons are false.
  if (std::isnan(amount)) amount = 0.0f;
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

namespace {
void Tell(Component& widget, WidgetInput::Kind kind, float value = 0.0f, std::string text = {}) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine && engine->onWidgetInput) engine->onWidgetInput({&widget, kind, value, std::move(text)});
}
}  // namespace

bool Button::Press() {
  if (!isActiveAndEnabled() || !interactable) return false;
  Tell(*this, WidgetInput::Kind::Press);
  onClick.Invoke();
  return true;
}

void Toggle::SetIsOn(bool on) {
  isOn_ = on;
  if (on && group) group->TurnOthersOff(*this, false);
}

bool Toggle::UserSet(bool on) {
  if (!isActiveAndEnabled() || !interactable) return false;
  Tell(*this, WidgetInput::Kind::Toggle, on ? 1.0f : 0.0f);
  // A group's chosen toggle is never pressed off: pressing it chooses it again.
  if (group && isOn_) {
    onValueChanged.Invoke(true);
    return true;
  }
  if (isOn_ == on) return true;
  // Set before the others go off, so their listeners already see the new choice; they hear false
  // before this toggle's listeners hear true.
  isOn_ = on;
  if (on && group) group->TurnOthersOff(*this, true);
  onValueChanged.Invoke(on);
  return true;
}

void ToggleGroup::Add(Toggle& toggle) {
  toggle.group = this;
  toggles.push_back(&toggle);
}

void ToggleGroup::TurnOthersOff(Toggle& on, bool notify) {
  for (auto* other : toggles) {
    if (other == &on || !other->isOn_) continue;
    other->isOn_ = false;
    if (notify) other->onValueChanged.Invoke(false);
  }
}

float Slider::Clamp(float v) const {
  if (std::isnan(v)) v = minValue;
  // std::clamp needs its low bound first, so minValue 10 with maxValue 0 still clamps to 0..10.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { value_ = Clamp(v); }

bool Slider::UserSet(float v) {
  if (!isActiveAndEnabled() || !interactable) return false;
  Tell(*this, WidgetInput::Kind::Slide, v);
  const float next = Clamp(v);
  // Compared after clamping: at 1 with a maximum of 1, input 1.4 becomes 1 and no listener runs.
  if (next == value_) return true;
  value_ = next;
  onValueChanged.Invoke(value_);
  return true;
}

std::string InputField::Limited(std::string typed) const {
  if (characterLimit <= 0) return typed;
  // A character starts at every byte that is not a UTF-8 continuation byte (10xxxxxx); a
  // broken byte counts as a character of its own.
  int characters = 0;
  // With limit 1, "éa" is the bytes C3 A9 61: C3 counts one, A9 is skipped, 61 would be the
  // second, so the text is cut to two bytes.
  for (std::size_t at = 0; at < typed.size(); ++at) {
    if ((static_cast<unsigned char>(typed[at]) & 0xC0) == 0x80) continue;
    if (++characters > characterLimit) {
      typed.resize(at);
      break;
    }
  }
  return typed;
}

bool InputField::UserType(std::string typed) {
  if (!isActiveAndEnabled() || !interactable) return false;
  Tell(*this, WidgetInput::Kind::Type, 0.0f, typed);
  text = Limited(std::move(typed));
  onValueChanged.Invoke(text);
  onEndEdit.Invoke(text);
  return true;
}

namespace {

// An object counts as below itself, so a widget on the panel's own object stays reachable.
bool IsBelow(const GameObject& object, const GameObject& holder) {
  for (const GameObject* at = &object; at; at = at->parent())
    if (at == &holder) return true;
  return false;
}

}  // namespace

std::vector<Component*> ActiveWidgets(Engine& engine) {
  const auto& panels = engine.EnabledInWalkOrder<ModalPanel>();
  const auto& widgets = engine.EnabledInWalkOrder<Widget>();
  if (panels.empty()) return widgets;
  const GameObject& modal = panels.back()->gameObject();
  std::vector<Component*> below;
  for (Component* widget : widgets)
    if (IsBelow(widget->gameObject(), modal)) below.push_back(widget);
  return below;
}

}  // namespace engine
