#pragma once
// The player-name dialog: types a prompt, shows the input after two seconds, refuses an
// empty name and stores any other one as typed.

#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kits {
class Typewriter;
}

class NameManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> namePanel;        // the dialog itself
  engine::Ref<kits::Typewriter> nameText;           // the typed prompt; its object also has a Text
  engine::Ref<engine::GameObject> nameInput;        // carries the InputField
  engine::Ref<engine::GameObject> okButton;         // the confirm control (calls SetName)
  engine::Ref<engine::GameObject> placeholderText;  // carries the placeholder's Text
  engine::Ref<engine::GameObject> required;         // warning shown for an empty name

 private:
  std::string name;  // the name most recently accepted

 public:
  engine::Ref<engine::AudioSource> buttonAudioSource;

  // Resets the dialog and starts the prompt; also runs each time the dialog is shown.
  void Initialization();
  // The confirm control.
  void SetName();

 protected:
  void OnEnable() override;

 private:
  void TypePrompt();
  void ShowInput();
};
