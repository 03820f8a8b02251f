#pragma once
// Types a text into a text widget letter by letter on scaled game time, optionally after a
// start delay. Hidden, it holds its place; Stop leaves what was typed.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ui.h"

namespace kits {

class Typewriter final : public engine::Component {
 public:
  engine::Ref<engine::Text> text;  // empty: the text widget on this object
  float letterDelay = 0.05f;       // seconds of game time between letters

  engine::Event<> onFinished;  // the last letter is shown

  // Empties the widget at once; after `startDelay` seconds one letter shows every
  // `letterDelay` (the first one letterDelay after the delay). A new Type replaces the one running.
  void Type(std::string s, float startDelay = 0.0f);
  void Stop();
  bool typing() const { return typing_; }
  const std::string& fullText() const { return full_; }  // what will stand once typed

 protected:
  void Update() override;

 private:
  engine::Text* Target() const;
  std::string full_;
  size_t shownLetters_ = 0;
  size_t letterCount_ = 0;
  double elapsed_ = 0.0;
  float startDelay_ = 0.0f;
  bool typing_ = false;
};

}  // namespace kits
