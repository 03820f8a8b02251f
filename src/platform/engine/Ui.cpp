#include "platform/engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) amount = 0.0f;
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

bool Button::Press() {
  if (!isActiveAndEnabled() || !interactable) return false;
  onClick.Invoke();
  return true;
}

void Toggle::SetIsOn(bool on) {
  isOn_ = on;
  if (on && group) group->TurnOthersOff(*this, false);
}

bool Toggle::UserSet(bool on) {
  if (!isActiveAndEnabled() || !interactable) return false;
  // A group's chosen toggle is never pressed off: pressing it chooses it again.
  if (group && isOn_) {
    onValueChanged.Invoke(true);
    return true;
  }
  if (isOn_ == on) return true;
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
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { value_ = Clamp(v); }

bool Slider::UserSet(float v) {
  if (!isActiveAndEnabled() || !interactable) return false;
  const float next = Clamp(v);
  if (next == value_) return true;
  value_ = next;
  onValueChanged.Invoke(value_);
  return true;
}

bool InputField::UserType(std::string typed) {
  if (!isActiveAndEnabled() || !interactable) return false;
  text = std::move(typed);
  onValueChanged.Invoke(text);
  onEndEdit.Invoke(text);
  return true;
}

namespace {

bool IsWidget(const Component& c) {
  return dynamic_cast<const Text*>(&c) || dynamic_cast<const Image*>(&c) || dynamic_cast<const Button*>(&c) ||
         dynamic_cast<const Toggle*>(&c) || dynamic_cast<const Slider*>(&c) || dynamic_cast<const InputField*>(&c);
}

void Collect(GameObject& object, std::vector<Component*>& out) {
  if (!object.activeInHierarchy()) return;
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled() && IsWidget(*c)) out.push_back(c.get());
  for (const auto& child : object.children()) Collect(*child, out);
}

}  // namespace

std::vector<Component*> ActiveWidgets(Engine& engine) {
  GameObject* modal = nullptr;
  engine.Walk([&](GameObject& o) {
    if (auto* panel = o.GetComponent<ModalPanel>(); panel && panel->isActiveAndEnabled()) modal = &o;
    return true;
  });
  std::vector<Component*> widgets;
  if (modal) {
    Collect(*modal, widgets);
    return widgets;
  }
  for (Scene* scene : engine.loadedScenes())
    for (const auto& root : scene->roots()) Collect(*root, widgets);
  return widgets;
}

}  // namespace engine
