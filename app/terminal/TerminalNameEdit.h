#pragma once
// A name typed into a field on the terminal. Whole characters only, never past the field's
// own limit; Enter or Tab keeps it (the field gets it as a player's typing), Esc drops it and
// the field keeps what it had. A character the terminal's locale cannot encode is refused, and
// the player told why, rather than lost without a word.

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"
#include "terminal/TerminalKeys.h"

namespace app {

class NameEdit {
 public:
  enum class Outcome { Typing, Kept, Dropped, Refused };

  // Begins with the field's text.
  void Start(engine::InputField& field);
  bool active() const { return static_cast<bool>(field_); }
  const engine::InputField* field() const { return field_.get(); }
  const std::string& text() const { return text_; }
  // One key while a name is typed; a kept name reaches the field on the engine's next frame.
  Outcome Press(const Key& key, engine::Engine& engine);
  // What the player reads when a character was refused.
  static std::string RefusedWords();

 private:
  engine::Ref<engine::InputField> field_;
  std::string text_;
};

}  // namespace app
