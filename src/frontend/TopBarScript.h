#pragma once
// The top bar of the menu screens: the player's cash and name, the energy meter's display
// and control, and the interstitial a screen's back control shows.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

class TopBarScript : public engine::Component {
 public:
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> cashText;
  engine::Ref<engine::GameObject> energyBar;  // carries the energy control (a button)
  engine::Ref<engine::Image> energyBarImg;    // fill: energy / 10

  // Shows the stored cash and player name. Screens call it after changing either.
  void Initialization();
  // Holds the meter full: energy gates nothing in this game.
  void InitEnergyBar();
  // The energy control's action: nothing.
  void GetEnergyBarInfo();
  // The back controls' action: an interstitial, Facebook's when loaded, else AdMob's.
  void ShowAdsOnBackButton();

 protected:
  void OnEnable() override;
};
