#include "content/ControlsPanel.h"

#include <cmath>
#include <string>

#include "profile/PlayerOptions.h"

namespace content {

void ControlsPanel::Choose(bindings::Action action) {
  if (bindings) bindings->Await(action);
  Refresh();
}

void ControlsPanel::ResetAll() {
  if (bindings) bindings->Reset();
  options::Set(options::kZoomedLook, options::kZoomedLook.fallback);
  if (zoomedLook) zoomedLook->SetValue(static_cast<float>(options::kZoomedLook.fallback));
  Refresh();
}

void ControlsPanel::Bind() {
  if (zoomedLook)
    zoomedLook->onValueChanged.AddListener(
        [](float value) { options::Set(options::kZoomedLook, static_cast<std::int32_t>(std::lround(value))); });
}

void ControlsPanel::OnEnable() {
  // Only the actions of the host being played have a row; a script's game has none.
  for (auto& [action, button] : rows)
    if (button) button->gameObject().SetActive(bindings && bindings->Has(action));
  // The scoped look share is for a view turned at a speed; the terminal's aim steps by the zoom.
  if (zoomedLook) {
    zoomedLook->gameObject().SetActive(bindings && bindings->turnsByLookSpeed());
    zoomedLook->SetValue(static_cast<float>(options::Get(options::kZoomedLook)));
  }
  Refresh();
}

void ControlsPanel::Update() { Refresh(); }

void ControlsPanel::OnDisable() {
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
    message->text = bindings->said().empty() ? "Choose a control, then press its new key." : bindings->said();
}

}  // namespace content
