/*
 * Ties sliders and toggles to stored options in both directions. Each binding adds a listener that
 * stores what the player picks and appends a record to bound_; ShowStored walks those records and
 * sets the controls from the store. Listeners and records keep the option's address, so an option
 * must outlive the controls bound to it.
 */
#include "content/OptionsPanel.h"

#include <algorithm>
#include <cmath>

namespace content {

void OptionsPanel::BindValue(engine::Slider& slider, const options::Option& option) {
  slider.onValueChanged.AddListener(
      [&option](float value) { options::Set(option, static_cast<std::int32_t>(std::lround(value))); });
  bound_.push_back({Kind::Value, &option, &slider, {}});
}

void OptionsPanel::BindSteps(engine::Slider& slider, const options::Option& option) {
  slider.minValue = 0;
  slider.maxValue = static_cast<float>(option.steps.size() - 1);
  slider.wholeNumbers = true;
  slider.onValueChanged.AddListener([&option](float value) {
    // The value is rounded and held within the list before it is used as an index: with four
    // steps, 3.6 rounds to 4 and is brought back to 3.
    const auto at =
        static_cast<std::size_t>(std::clamp<long>(std::lround(value), 0, static_cast<long>(option.steps.size()) - 1));
    options::Set(option, option.steps[at]);
  });
  bound_.push_back({Kind::Steps, &option, &slider, {}});
}

void OptionsPanel::BindFlag(engine::Toggle& toggle, const options::Option& option) {
  toggle.onValueChanged.AddListener([&option](bool on) { options::Set(option, on ? 3 : 0); });
  bound_.push_back({Kind::Flag, &option, {}, &toggle});
}

void OptionsPanel::BindChoice(engine::Toggle& toggle, const options::Option& option, std::int32_t value) {
  toggle.onValueChanged.AddListener([&option, value](bool on) {
    // A toggle going off stores nothing; the one that goes on in its place writes the choice.
    if (on) options::Set(option, value);
  });
  bound_.push_back({Kind::Choice, &option, {}, &toggle, value});
}

void OptionsPanel::ShowStored(bool choicesOnly) {
  for (const Bound& b : bound_) {
    // On the repeated call from Update, sliders and flags stop here, so only choices are refreshed
    // while the panel stays open.
    if (choicesOnly && b.kind != Kind::Choice) continue;
    const std::int32_t stored = options::Get(*b.option);
    switch (b.kind) {
      case Kind::Value:
        if (b.slider) b.slider->SetValue(static_cast<float>(stored));
        break;
      case Kind::Steps:
        if (b.slider) b.slider->SetValue(static_cast<float>(options::StepIndex(*b.option, stored)));
        break;
      case Kind::Flag:
        if (b.toggle) b.toggle->SetIsOn(stored == 3);
        break;
      case Kind::Choice:
        if (b.toggle) b.toggle->SetIsOn(stored == b.value);
        break;
    }
  }
}

}  // namespace content
