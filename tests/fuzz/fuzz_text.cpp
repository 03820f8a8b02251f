// Any bytes as a text the game shows (a player name, a label, a log line). What the terminal
// draws and what headless runs print must carry no control character a terminal would act
// on: no C0 or C1 control, no DEL, no bidirectional override or mark, no line or paragraph separator, nothing but
// well-formed UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "TextFormat.h"

namespace {

// Walks well-formed UTF-8; false on a broken sequence or a code point a terminal acts on.
bool HarmlessUtf8(std::string_view s) {
  for (std::size_t at = 0; at < s.size();) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(at);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7F) return false;
      ++at;
      continue;
    }
    std::size_t length = 0;
    unsigned code = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
      length = 2, code = lead & 0x1Fu;
    else if (lead >= 0xE0 && lead <= 0xEF)
      length = 3, code = lead & 0x0Fu;
    else if (lead >= 0xF0 && lead <= 0xF4)
      length = 4, code = lead & 0x07u;
    else
      return false;
    if (at + length > s.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
      if ((b(at + i) & 0xC0) != 0x80) return false;
      code = (code << 6) | (b(at + i) & 0x3Fu);
    }
    const unsigned least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    if (code <= 0x9F) return false;
    if ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)) return false;
    if (code == 0x200E || code == 0x200F || code == 0x061C || code == 0x2028 || code == 0x2029) return false;
    at += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string escaped = app::EscapeControls(text);
  FUZZ_CHECK(HarmlessUtf8(escaped));
  FUZZ_CHECK(escaped.size() >= text.size());
  const std::string sanitized = app::SanitizeForTerminal(text);
  FUZZ_CHECK(HarmlessUtf8(sanitized));
  FUZZ_CHECK(sanitized.size() <= text.size());
  // Text that is already harmless is shown as it is.
  if (HarmlessUtf8(text)) FUZZ_CHECK(sanitized == text);
  return 0;
}
