#pragma once
// The one-time walk through the main menu: first the character button, then the weapon
// button, then the menu unlocks and the tutorial never returns. Each Init() (every time the
// main menu is shown again) shows the step the counter has reached.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

class Tutorial : public engine::Component {
 public:
  int tutCounter = 0;                                         // current step; the menu scene's lifetime only
  std::vector<engine::Ref<engine::Button>> allButtons;        // every menu button the tutorial locks
  std::vector<engine::Ref<engine::GameObject>> extrasToHide;  // decorations hidden while a step runs
  engine::Ref<engine::Component> charSel;                     // the character panel (a LoadoutScreen)
  engine::Ref<engine::Button> characterButton;
  engine::Ref<engine::GameObject> characterButtonExtra;  // highlight of step 0
  engine::Ref<engine::GameObject> characterNotify;
  engine::Ref<engine::Component> gearSel;  // the weapon panel (a LoadoutScreen)
  engine::Ref<engine::Button> weaponButton;
  engine::Ref<engine::GameObject> weaponButtonExtra;  // highlight of step 1
  engine::Ref<engine::GameObject> weaponNotify;

  // Shows the current step unless the tutorial is done.
  void Init();
  void ShowTutorial(int counter);
  // Handlers of the character and weapon buttons, beside their opening the panel.
  void OnSelectCharacters();
  void OnSelectGears();

 private:
  void LockMenu(bool locked);
};
