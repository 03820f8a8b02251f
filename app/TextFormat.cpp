#include "TextFormat.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

template <class T>
std::string Shortest(T value) {
  if (value == 0) return "0";  // also for -0
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// Length of the well-formed UTF-8 sequence at `at`, 0 when it is broken. C1 controls
// (U+0080 to U+009F) count as broken: terminals act on them.
size_t Utf8Length(std::string_view s, size_t at) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(at);
  size_t length = 0;
  unsigned min = 0;
  unsigned code = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2, code = lead & 0x1F, min = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3, code = lead & 0x0F, min = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4, code = lead & 0x07, min = 0x10000;
  else
    return 0;
  if (at + length > s.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((b(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b(at + i) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  if (code >= 0x80 && code <= 0x9F) return 0;
  // Bidirectional overrides, isolates and marks can reorder what follows them on the line;
  // the line and paragraph separators would end it.
  if ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)) return 0;
  if (code == 0x200E || code == 0x200F || code == 0x061C || code == 0x2028 || code == 0x2029) return 0;
  return length;
}

}  // namespace

std::string ShortestNumber(float value) { return Shortest(value); }
std::string ShortestNumber(double value) { return Shortest(value); }

std::string EscapeControls(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x7f) {
      if (c == '\\') out += '\\';
      out += static_cast<char>(c);
      ++at;
    } else if (c == '\n') {
      out += "\\n", ++at;
    } else if (c == '\t') {
      out += "\\t", ++at;
    } else if (c == '\r') {
      out += "\\r", ++at;
    } else if (const size_t length = c >= 0x80 ? Utf8Length(text, at) : 0) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
      ++at;
    }
  }
  return out;
}

std::string SanitizeForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x7f) {
      // A run of plain characters goes over at once: the terminal sanitises every frame.
      size_t end = at + 1;
      while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x20 &&
             static_cast<unsigned char>(text[end]) < 0x7f)
        ++end;
      out.append(text.substr(at, end - at));
      at = end;
    } else if (const size_t length = c >= 0x80 ? Utf8Length(text, at) : 0) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      out += c == '\n' || c == '\t' ? ' ' : '?';
      ++at;
    }
  }
  return out;
}

}  // namespace app
