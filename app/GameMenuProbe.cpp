/*
 * Answers two questions about the menus: whether a widget sits under the top bar, and which button
 * the tutorial is marking now.
 */
#include "GameProbes.h"
#include "frontend/TopBarScript.h"
#include "frontend/Tutorial.h"
#include "platform/engine/Engine.h"

namespace app {

bool GameMenuProbe::InTopBar(const engine::Component& widget) const {
  return widget.gameObject().GetComponentInParent<TopBarScript>() != nullptr;
}

engine::Component* GameMenuProbe::TutorialPointsAt() const {
  auto* tutorial = engine_.FindFirstActive<Tutorial>();
  if (!tutorial) return nullptr;
  // The active marker decides which button is returned; when both are active, the character button
  // wins.
  if (tutorial->characterButtonExtra && tutorial->characterButtonExtra->activeInHierarchy())
    return tutorial->characterButton.get();
  if (tutorial->weaponButtonExtra && tutorial->weaponButtonExtra->activeInHierarchy())
    return tutorial->weaponButton.get();
  return nullptr;
}

}  // namespace app
