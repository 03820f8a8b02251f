/*
 * Fills the given object with the name dialog's controls and gives a NameManager pointers to them;
 * OK then calls that component, while Cancel closes the dialog through the shared panel switcher.
 */
#include "content/MenuPanels.h"
#include "content/SceneKit.h"
#include "frontend/NameManager.h"
#include "platform/kits/Typewriter.h"

namespace content {

// The player-name dialog: a typed prompt, the name field of at most 24 characters, OK and Cancel.
void BuildNameDialog(engine::GameObject& nameDialog, const MenuShared& shared) {
  using engine::Ref;
  auto& names = nameDialog.AddComponent<NameManager>();
  names.namePanel = &nameDialog;
  auto& prompt = nameDialog.CreateChild("Prompt");
  prompt.AddComponent<engine::Text>();
  names.nameText = &prompt.AddComponent<kits::Typewriter>();
  auto& placeholder = AddText(nameDialog, "Placeholder", "");
  names.placeholderText = &placeholder.gameObject();
  auto& input = nameDialog.CreateChild("NameInput").AddComponent<engine::InputField>();
  input.label = "Name";
  input.characterLimit = 24;
  names.nameInput = &input.gameObject();
  // The button's listener holds a Ref, not the local reference, so that Call can test it at each
  // press and do nothing once the component is gone.
  Ref<NameManager> namesRef = &names;
  auto& ok = AddButton(nameDialog, "OK", [namesRef] { Call(namesRef, &NameManager::SetName); });
  names.okButton = &ok.gameObject();
  auto& required = AddText(nameDialog, "Required", "Please enter a name.");
  names.required = &required.gameObject();
  names.buttonAudioSource = shared.click;
  AddButton(nameDialog, "Cancel", Switching(shared.panels, &nameDialog, false));
}

}  // namespace content
