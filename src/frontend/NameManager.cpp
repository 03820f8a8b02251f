#include "frontend/NameManager.h"

#include "frontend/TopBarScript.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/kits/Typewriter.h"
#include "profile/PlayerRecordsManager.h"

namespace {

using Prm = PlayerRecordsManager;

constexpr float kPromptDelay = 0.1f;  // seconds of game time before the prompt types
constexpr float kInputDelay = 2.0f;   // seconds of game time before the input may be used

}  // namespace

void NameManager::OnEnable() { Initialization(); }

void NameManager::Initialization() {
  // A dialog opened again starts its timing afresh: the confirm control never shows early.
  CancelInvoke(&NameManager::TypePrompt);
  CancelInvoke(&NameManager::ShowInput);
  if (nameText) {
    nameText->gameObject().SetActive(true);
    if (auto* label = nameText->GetComponent<engine::Text>()) label->text.clear();
  }
  if (placeholderText)
    if (auto* label = placeholderText->GetComponent<engine::Text>()) label->text = Prm::GetPlayerName();
  Show(nameInput, false);
  Show(okButton, false);
  Show(required, false);
  Invoke(&NameManager::TypePrompt, kPromptDelay);
  Invoke(&NameManager::ShowInput, kInputDelay);
}

void NameManager::TypePrompt() {
  if (nameText) nameText->Type("Enter your name......!");
}

void NameManager::ShowInput() {
  Show(nameInput, true);
  Show(okButton, true);
}

void NameManager::SetName() {
  if (buttonAudioSource) buttonAudioSource->Play();
  auto* field = nameInput ? nameInput->GetComponent<engine::InputField>() : nullptr;
  const std::string typed = field ? field->text : std::string();
  if (typed.empty()) {
    engine().device().Vibrate();
    Show(required, true);
    return;
  }
  name = typed;  // stored as typed; whoever draws it on a terminal filters control characters
  Prm::SetPlayerName(name);
  Prm::SetIsPlayerNameSet(Prm::FlagSet);
  Show(namePanel, false);
  Show(required, false);
  for (auto* bar : engine().FindAllActive<TopBarScript>()) bar->Initialization();
}
