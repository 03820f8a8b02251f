#pragma once
// The options panel of our own beside the settings: field of view, inverted look, the effects
// and music volumes, how the window shows the game (window mode, vsync, frame cap, render
// scale) and what helps a player see, hear and read it (a colour-blind palette, sound captions,
// the text size). Each time it opens its controls show what is stored, and each change a
// player makes is stored at once.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"
#include "profile/PlayerOptions.h"

namespace content {

class OptionsPanel final : public engine::Component {
 public:
  // Each binds a control to the option it sets, and stores every change a player makes.
  // A slider over the option's own values (degrees, percent):
  void BindValue(engine::Slider& slider, const options::Option& option);
  // A slider stepping through the option's steps: its value is the step's place, from 0.
  void BindSteps(engine::Slider& slider, const options::Option& option);
  // A check box of a flag (3 on, 0 off):
  void BindFlag(engine::Toggle& toggle, const options::Option& option);
  // One toggle of a group, choosing `value`:
  void BindChoice(engine::Toggle& toggle, const options::Option& option, std::int32_t value);

 protected:
  void OnEnable() override { ShowStored(false); }
  // The window's F11 changes the window mode while the panel may be open.
  void Update() override { ShowStored(true); }

 private:
  enum class Kind { Value, Steps, Flag, Choice };
  struct Bound {
    Kind kind;
    const options::Option* option;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Toggle> toggle;
    std::int32_t value = 0;  // a choice's
  };
  void ShowStored(bool choicesOnly);
  std::vector<Bound> bound_;
};

}  // namespace content
