#pragma once
// Frame-time read-out in the corner of the screen.

#include "platform/engine/Component.h"

class FPSDisplay : public engine::Component {
 public:
  FPSDisplay() { ReceiveGuiPass(); }

  float deltaTime = 0.0f;  // smoothed real frame time, seconds

 protected:
  void Update() override;
  void OnGUI() override;
};
