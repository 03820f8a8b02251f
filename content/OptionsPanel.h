#pragma once
// The options panel of our own beside the settings: field of view, inverted look, and the
// effects and music volumes. Each time it opens its controls show what is stored, and each
// change a player makes is stored at once.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

namespace content {

class OptionsPanel final : public engine::Component {
 public:
  engine::Ref<engine::Slider> fieldOfView, effectsVolume, musicVolume;
  engine::Ref<engine::Toggle> invertLook, killCamera;

  // Stores every change of the controls above; called once, when the panel is built.
  void Bind();

 protected:
  void OnEnable() override;
};

}  // namespace content
