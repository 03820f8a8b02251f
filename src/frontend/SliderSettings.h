#pragma once
// The zoom slider of the in-mission view. Its minimum follows the chosen weapon each time it
// is shown; hiding it always drops back to no zoom (the maximum).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

class SliderSettings : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;  // its change listener calls OnChangeFunction()
  bool shouldZoom = false;             // true while the slider is away from its maximum

  void OnChangeFunction();
  // Moves the slider to its maximum (no zoom).
  void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
