/*
 * Edits one field's text in a private copy, key by key, until Enter or Tab posts it to the engine
 * or Esc drops it. Start must come before Press; both ways of ending clear field_, which is what
 * makes active() false again.
 */
#include "terminal/TerminalNameEdit.h"

#include <cwctype>
#include <utility>

#include <langinfo.h>
#include <ncurses.h>

#include "TextFormat.h"
#include "terminal/TerminalLayout.h"

namespace app {
namespace {

// Writes a lead byte, then six bits a byte: 0x2026 becomes E2 80 A6. Codes from 0x110000 up give
// an empty string.
std::string Utf8(wint_t code) {
  std::string out;
  const auto c = static_cast<unsigned>(code);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

std::string NameEdit::RefusedWords() {
  return std::string("That character cannot be typed here: this terminal's character set (") + nl_langinfo(CODESET) +
         ") has no room for it";
}

void NameEdit::Start(engine::InputField& field) {
  field_ = &field;
  text_ = field.text;
}

NameEdit::Outcome NameEdit::Press(const Key& key, engine::Engine& engine) {
  if (key.IsEscape()) {
    field_.reset();
    return Outcome::Dropped;
  }
  if (key.IsEnter() || key.Is('\t')) {
    // The lambda holds its own copies because field_ is cleared at once and the post runs later;
    // the field may be gone by then, hence the test.
    engine.Post([target = field_, text = text_] {
      if (target) target->UserType(text);
    });
    field_.reset();
    return Outcome::Kept;
  }
  if (key.IsKey(KEY_BACKSPACE) || key.Is(127) || key.Is(8)) {
    // Drop one whole UTF-8 character.
    while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
    if (!text_.empty()) text_.pop_back();
  } else if (!key.function && !TerminalCanEncode(key.code)) {
    return Outcome::Refused;
  } else if (!key.function && key.code >= 0x20 && key.code != 0x7f && std::iswprint(key.code)) {
    std::string longer = text_ + SanitizeForTerminal(Utf8(key.code));
    // Added whole or not at all: if the field's limit would change the longer text, the key does
    // nothing.
    if (field_ && field_->Limited(longer) == longer) text_ = std::move(longer);
  }
  return Outcome::Typing;
}

}  // namespace app
