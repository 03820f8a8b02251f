/*
 * Init draws the step held in tutCounter, while the two button handlers start a panel's showcase
 * and advance the counter without redrawing, so a new step appears at the next Init. The counter
 * goes 0, 1, 2 when the buttons are used in turn; drawing step 2 sets the profile flag, after
 * which Init and both handlers do nothing.
 */
#include "frontend/Tutorial.h"

#include "frontend/LoadoutScreen.h"
#include "profile/PlayerRecordsManager.h"

namespace {

using Prm = PlayerRecordsManager;

void MakeInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

bool TutorialDone() { return Prm::IsFlagSet(Prm::GetTutorials()); }

}  // namespace

void Tutorial::LockMenu(bool locked) {
  for (const auto& button : allButtons) MakeInteractable(button, !locked);
  for (const auto& extra : extrasToHide) Show(extra, !locked);
}

void Tutorial::ShowTutorial(int counter) {
  switch (counter) {
    case 0:
      // Lock everything first, then reopen this step's button and highlight; the reverse order
      // would lock them again.
      LockMenu(true);
      MakeInteractable(characterButton, true);
      Show(characterButtonExtra, true);
      Show(characterNotify, true);
      Show(weaponNotify, false);
      break;
    case 1:
      LockMenu(true);
      MakeInteractable(weaponButton, true);
      Show(weaponButtonExtra, true);
      Show(characterNotify, false);
      Show(weaponNotify, true);
      break;
    case 2:
      LockMenu(false);
      Show(characterNotify, false);
      Show(weaponNotify, false);
      Prm::SetTutorials(Prm::FlagSet);
      break;
    default: break;
  }
}

void Tutorial::Init() {
  if (!TutorialDone()) ShowTutorial(tutCounter);
}

void Tutorial::OnSelectCharacters() {
  if (TutorialDone()) return;
  if (auto* screen = AsLoadoutScreen(charSel)) screen->ForTurorial();
  ++tutCounter;
}

void Tutorial::OnSelectGears() {
  if (TutorialDone()) return;
  if (auto* screen = AsLoadoutScreen(gearSel)) screen->ForTurorial();
  ++tutCounter;
}
