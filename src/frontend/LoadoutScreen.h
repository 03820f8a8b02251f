#pragma once
// What the menu screens need from the character and weapon selection panels, so that the
// menu can open them and start their guided showcase without knowing the panels' code.
// CharacterSelection and GearSelection implement it; menu fields that name those panels hold
// an engine::Ref<engine::Component> and reach this interface with AsLoadoutScreen().

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class LoadoutScreen {
 public:
  virtual ~LoadoutScreen() = default;
  // Remember the screen to go back to when the panel closes.
  virtual void TakeMyReference(engine::GameObject& screen) = 0;
  // Run the panel's guided showcase (the menu tutorial asks for it).
  virtual void ForTurorial() = 0;
};

// The loadout interface of a referenced panel component; null when the reference is empty
// or names a component that is not a loadout screen.
inline LoadoutScreen* AsLoadoutScreen(const engine::Ref<engine::Component>& panel) {
  return dynamic_cast<LoadoutScreen*>(panel.get());
}
