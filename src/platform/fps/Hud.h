#pragma once
// The player's heads-up display. Its objects belong to the gameplay scene and are handed
// to it: the binding fills the fields (or `takeObjects` does, on the first frame).

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace fps {

class Hud final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> canvasObj, painFadeObj, levelLoadFadeObj, healthUiObj, healthUiObjShadow, ammoUiObj,
      ammoUiObjShadow, hungerUiObj, hungerUiObjShadow, thirstUiObj, thirstUiObjShadow, helpGuiObj, helpGuiObjShadow,
      waveUiObj, waveUiObjShadow, warmupUiObj, warmupUiObjShadow, crosshairUiObj;
  engine::Ref<engine::Image> crosshairUiImage;
  engine::Ref<engine::GameObject> crosshairUiRect;
  engine::Ref<engine::GameObject> hitmarkerUiObj;

  std::function<void(Hud&)> takeObjects;  // run on the first frame, before anything is shown
  float hitMarkerTime = 0.2f;             // seconds of game time the hit marker stays
  float painTime = 0.3f;                  // seconds of game time the pain fade stays

  void ShowHitMarker();
  void ShowPain();

 protected:
  void Start() override;
  void Update() override;

 private:
  void HideHitMarker();
  void HidePain();
};

}  // namespace fps
