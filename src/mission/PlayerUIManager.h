#pragma once
// Holds the gameplay scene's heads-up display objects, so that the player rig's display
// can take them from `instance` when it spawns.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

class PlayerUIManager : public engine::Component {
 public:
  static engine::Ref<PlayerUIManager> instance;  // the last holder created

  engine::Ref<engine::GameObject> canvasObj, painFadeObj, levelLoadFadeObj, healthUiObj, healthUiObjShadow, ammoUiObj,
      ammoUiObjShadow, hungerUiObj, hungerUiObjShadow, thirstUiObj, thirstUiObjShadow, helpGuiObj, helpGuiObjShadow,
      waveUiObj, waveUiObjShadow, warmupUiObj, warmupUiObjShadow, crosshairUiObj;
  engine::Ref<engine::Image> crosshairUiImage;
  engine::Ref<engine::GameObject> crosshairUiRect;  // its transform is the crosshair's layout rectangle
  engine::Ref<engine::GameObject> hitmarkerUiObj;

 protected:
  void Awake() override;
};
