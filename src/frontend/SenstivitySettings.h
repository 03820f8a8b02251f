#pragma once
// The look-sensitivity slider: shows and stores the sensitivity step as a whole number.
// The settings panel holds one, and so does the mission controller, which calls Init()
// when it sets up its settings.

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

class SenstivitySettings : public engine::Component {
 public:
  engine::Ref<engine::Text> settingText;    // label showing the value
  float sen = 0.0f;                         // the value last loaded from the profile
  engine::Ref<engine::Slider> slider;       // its change listener calls Test()
  engine::Ref<engine::AudioSource> source;  // optional; plays on every change

  // Loads the stored sensitivity into the slider and the label.
  void Init();
  // The slider was moved: rounds, shows and stores the new value.
  void Test();

 protected:
  void OnEnable() override;
};
