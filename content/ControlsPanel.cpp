/*
 * Keeps a page's rows, sliders and message in step with the bindings and the stored options.
 * Choose only starts a wait; Update redraws the labels every frame, so a new key shows without any
 * callback. `bindings` may be null: the rows are then hidden and the message says where keys are
 * chosen.
 */
#include "content/ControlsPanel.h"

#include <cmath>
#include <string>
#include <vector>

#include "profile/PlayerOptions.h"

namespace content {

void ControlsPanel::Choose(bindings::Action action) {
  if (bindings) bindings->Await(action);
  Refresh();
}

void ControlsPanel::ResetAll() {
  std::vector<bindings::Action> actions;
  // Only actions with a row here are reset, so those of another page are not in the list.
  for (const auto& [action, button] : rows) actions.push_back(action);
  if (bindings) bindings->Reset(actions);
  for (auto& [slider, option] : looks) {
    // Stored directly, since the slider may be gone and could not pass the value on.
    options::Set(*option, option->fallback);
    if (slider) slider->SetValue(static_cast<float>(option->fallback));
  }
  Refresh();
}

void ControlsPanel::Bind() {
  for (auto& look : looks) {
    // The listener outlives this loop, so it copies the option's pointer. Rounding stores a
    // slider's 49.6 as 50.
    const options::Option* option = look.second;
    if (look.first)
      look.first->onValueChanged.AddListener(
          [option](float value) { options::Set(*option, static_cast<std::int32_t>(std::lround(value))); });
  }
}

void ControlsPanel::OnEnable() {
  if (bindings) bindings->Quiet();
  // Only the actions of the host being played have a row; a script's game has none.
  for (auto& [action, button] : rows)
    if (button) button->gameObject().SetActive(bindings && bindings->Has(action));
  for (auto& [button, keys] : pages)
    if (button) button->gameObject().SetActive(keys && keys->inUse());
  // The scoped look share is for a view turned at a speed; the terminal's aim steps by the zoom.
  for (auto& [slider, option] : looks)
    if (slider) {
      slider->gameObject().SetActive(bindings && bindings->turnsByLookSpeed());
      slider->SetValue(static_cast<float>(options::Get(*option)));
    }
  Refresh();
}

void ControlsPanel::Update() { Refresh(); }

void ControlsPanel::OnDisable() {
  // Ends a wait left open, so that no key pressed after leaving the page is taken for it.
  if (bindings) bindings->Cancel();
}

void ControlsPanel::Refresh() {
  for (auto& [action, button] : rows)
    if (button && bindings) {
      const bool awaited = bindings->awaiting() == action;
      button->label =
          std::string(bindings::NameOf(action).label) + ": " + (awaited ? "..." : bindings->KeysText(action));
    }
  if (!message) return;
  if (!bindings || !bindings->inUse())
    message->text = "Keys are chosen in the window or the terminal.";
  else
    message->text = bindings->said().empty() ? "Choose a control, then press its new " + bindings->control() + "."
                                             : bindings->said();
}

}  // namespace content
