#include "platform/kits/Typewriter.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace kits {

namespace {
// Letters are whole characters, not bytes: a UTF-8 continuation byte never ends a letter.
bool StartsLetter(unsigned char c) { return (c & 0xC0u) != 0x80u; }

size_t CountLetters(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += StartsLetter(c) ? 1 : 0;
  return n;
}

size_t BytesOfLetters(const std::string& s, size_t letters) {
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (StartsLetter(static_cast<unsigned char>(s[i]))) {
      if (seen == letters) return i;
      ++seen;
    }
  }
  return s.size();
}
}  // namespace

engine::Text* Typewriter::Target() const { return text ? text.get() : GetComponent<engine::Text>(); }

void Typewriter::Type(std::string s, float startDelay) {
  full_ = std::move(s);
  letterCount_ = CountLetters(full_);
  shownLetters_ = 0;
  elapsed_ = 0.0;
  startDelay_ = startDelay;
  typing_ = true;
  if (auto* widget = Target()) widget->text.clear();
}

void Typewriter::Stop() { typing_ = false; }

void Typewriter::Update() {
  if (!typing_) return;
  elapsed_ += engine().time().deltaTime;
  if (elapsed_ < startDelay_) return;
  size_t due = letterCount_;
  if (letterDelay > 0.0f) {
    // A small allowance keeps a letter from slipping a frame on rounding of the step.
    const double steps = std::floor((elapsed_ - startDelay_) / letterDelay + 1e-6);
    due = std::min(letterCount_, static_cast<size_t>(steps));
  }
  if (due != shownLetters_) {
    shownLetters_ = due;
    if (auto* widget = Target()) widget->text = full_.substr(0, BytesOfLetters(full_, shownLetters_));
  }
  if (shownLetters_ >= letterCount_) {
    typing_ = false;
    onFinished.Invoke();
  }
}

}  // namespace kits
