/*
 * Turns a list of widgets into lines of text with a row and column for each, and supplies the
 * width, cutting and character-set helpers this takes. LayOut asks DrawnWidget for a widget's
 * text, breaks it with WrapWords or shortens it with FitWithEllipsis, then places it; LaidOutRows
 * reads the height back from the result. Widths are counted in screen columns and cuts in bytes,
 * and FittingBytes links the two. Nothing is kept between calls, but the answers depend on the
 * process's LC_CTYPE locale, so that must be set first.
 */
#include "terminal/TerminalLayout.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include <langinfo.h>

#include "TextFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace app {
namespace {

// Bytes of the UTF-8 character that starts at `at` (1 for a stray byte).
size_t GlyphLength(std::string_view text, size_t at) {
  const unsigned char c = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  if (c >= 0xF0)
    length = 4;
  else if (c >= 0xE0)
    length = 3;
  else if (c >= 0xC0)
    length = 2;
  // A sequence cut off at the end of the text claims more bytes than are left; the clamp keeps
  // callers from stepping past it.
  return std::min(length, text.size() - at);
}

// The character a UTF-8 glyph holds; -1 for a broken one.
long CodePoint(std::string_view glyph) {
  const unsigned char lead = static_cast<unsigned char>(glyph[0]);
  if (lead < 0x80) return lead;
  const size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || length != glyph.size()) return -1;
  // The mask strips the length bits from the lead byte, and each later byte adds six bits. For E2
  // 80 A6 the lead gives 2, then 0x80, then 0x2026.
  long code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(glyph[i]);
    if ((c & 0xC0) != 0x80) return -1;
    code = (code << 6) | (c & 0x3F);
  }
  return code;
}

// Columns a glyph takes. A character the terminal's locale cannot show is drawn as '?' (see
// InTerminalCharset): one column.
int GlyphWidth(std::string_view glyph) {
  if (glyph.size() == 1) return 1;
  const long code = CodePoint(glyph);
  if (code < 0) return static_cast<int>(glyph.size());  // broken bytes: one column each
  const int w = ::wcwidth(static_cast<wchar_t>(code));
  // wcwidth gives 0 for a combining mark, which adds no column, and 2 for a wide character; only
  // its -1 for an unprintable one is replaced.
  return w < 0 ? 1 : w;
}

bool SpeaksUtf8() { return MB_CUR_MAX > 1 && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// Bytes of the longest start of `text` within `columns`.
size_t FittingBytes(std::string_view text, int columns) {
  size_t at = 0;
  int used = 0;
  while (at < text.size()) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {  // the common case: one byte, one column
      if (used + 1 > columns) break;
      ++used;
      ++at;
      continue;
    }
    const size_t length = GlyphLength(text, at);
    const int w = GlyphWidth(text.substr(at, length));
    // A zero-width mark still fits when the line is full, so an accent stays with its letter.
    if (used + w > columns) break;
    used += w;
    at += length;
  }
  return at;
}

std::string Bar(float fraction, int cells) {
  cells = std::max(cells, 0);
  const int full =
      std::clamp(static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(cells))), 0, cells);
  return std::string(static_cast<size_t>(full), '#') + std::string(static_cast<size_t>(cells - full), '-');
}

}  // namespace

int DisplayWidth(std::string_view text) {
  int width = 0;
  for (size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++width;
      ++at;
      continue;
    }
    const size_t length = GlyphLength(text, at);
    width += GlyphWidth(text.substr(at, length));
    at += length;
  }
  return width;
}

std::string CutToWidth(std::string_view text, int columns) {
  if (columns <= 0) return {};
  return std::string(text.substr(0, FittingBytes(text, columns)));
}

bool TerminalCanEncode(wint_t code) {
  if (code < 0x80) return true;
  // Surrogates and numbers past 0x10FFFF are not characters in UTF-8, so they are refused without
  // asking wcrtomb.
  if (SpeaksUtf8()) return code < 0x110000 && (code < 0xD800 || code > 0xDFFF);
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(code), &state) != static_cast<size_t>(-1);
}

std::string InTerminalCharset(std::string_view text) {
  if (SpeaksUtf8()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      out += text[at++];
      continue;
    }
    const size_t length = GlyphLength(text, at);
    const long code = CodePoint(text.substr(at, length));
    char bytes[MB_LEN_MAX];
    // A fresh state for each character means one that failed cannot disturb the next.
    std::mbstate_t state{};
    const size_t used = code < 0 ? static_cast<size_t>(-1) : std::wcrtomb(bytes, static_cast<wchar_t>(code), &state);
    if (used == static_cast<size_t>(-1))
      out += '?';
    else
      out.append(bytes, used);
    at += length;
  }
  return out;
}

std::string_view Ellipsis() { return MB_CUR_MAX > 1 ? std::string_view("\xe2\x80\xa6") : std::string_view("..."); }

// Cuts the text to leave room for the ellipsis. Where that is three dots, "Leaderboard" in 8
// columns becomes "Leade...", and in 2 columns only ".." is left.
std::string FitWithEllipsis(std::string_view text, int columns) {
  if (columns <= 0) return {};
  if (FittingBytes(text, columns) == text.size()) return std::string(text);
  const std::string_view dots = Ellipsis();
  const int dotsWidth = DisplayWidth(dots);
  if (columns < dotsWidth) return CutToWidth(dots, columns);
  return CutToWidth(text, columns - dotsWidth) + std::string(dots);
}

// Takes one line per pass and skips the spaces around each break. When only one of maxLines is
// left, it gets the whole remainder, cut by FitWithEllipsis. Empty text, or text of spaces alone,
// gives no lines.
std::vector<std::string> WrapWords(std::string_view text, int columns, int maxLines) {
  std::vector<std::string> lines;
  if (columns <= 0 || maxLines <= 0) return lines;
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  while (at < text.size()) {
    std::string_view rest = text.substr(at);
    if (static_cast<int>(lines.size()) == maxLines - 1) {
      lines.push_back(FitWithEllipsis(rest, columns));
      return lines;
    }
    size_t take = FittingBytes(rest, columns);
    if (take < rest.size()) {
      // Break at the last space that fits; a single word longer than the line is split.
      const size_t space = rest.substr(0, take + 1).rfind(' ');
      // The search looked one byte past what fits, so a word ending exactly at the edge stays
      // whole: "walk the line" in 8 columns breaks after "the", not after "walk".
      if (space != std::string_view::npos && space > 0) take = space;
      // Without this a two-column character in a one-column box would take nothing and the loop
      // would never end.
      if (take == 0) take = GlyphLength(rest, 0);  // one glyph wider than the line
    }
    std::string_view line = rest.substr(0, take);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    at += take;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  return lines;
}

// Cuts by bytes first and sanitises after: 80 columns allow 328 bytes. maxColumns is capped at
// 65536 before it is multiplied, so a huge value cannot overflow.
std::string SanitizedPrefix(std::string_view raw, size_t maxColumns) {
  // A column takes at most 4 bytes; one more glyph than fits lets the ellipsis show.
  const size_t limit = std::min<size_t>(maxColumns, 1u << 16) * 4 + 8;
  if (raw.size() <= limit) return SanitizeForTerminal(raw);
  // Steps back over continuation bytes to a character's first byte, so the cut does not halve one.
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(raw[cut]) & 0xC0) == 0x80) --cut;
  return SanitizeForTerminal(raw.substr(0, cut)) + " " + std::string(Ellipsis());
}

// Tries each widget type in turn and passes the game's own strings through SanitizedPrefix. A type
// it does not know gives an empty string, which LayOut leaves out.
std::string DrawnWidget(engine::Component& widget, bool editing, int maxColumns) {
  const size_t most = static_cast<size_t>(std::max(maxColumns, 1));
  const auto clean = [most](const std::string& raw) { return SanitizedPrefix(raw, most); };
  if (auto* text = dynamic_cast<engine::Text*>(&widget))
    return SanitizedPrefix(text->text, most * static_cast<size_t>(kMaxTextLines));
  if (auto* button = dynamic_cast<engine::Button*>(&widget))
    return button->interactable ? "[ " + clean(button->label) + " ]" : "( " + clean(button->label) + " )";
  if (auto* toggle = dynamic_cast<engine::Toggle*>(&widget))
    // A toggle of a group is a choice of one: (*) marks the chosen.
    return std::string(toggle->group ? (toggle->isOn() ? "(*) " : "( ) ") : (toggle->isOn() ? "[x] " : "[ ] ")) +
           clean(toggle->label);
  if (auto* slider = dynamic_cast<engine::Slider*>(&widget)) {
    const float span = slider->maxValue - slider->minValue;
    // A slider whose ends are equal has no span to divide by, and draws an empty bar.
    const float fraction = span != 0 ? (slider->value() - slider->minValue) / span : 0.0f;
    const std::string value =
        slider->valueText ? clean(slider->valueText(slider->value())) : ShortestNumber(slider->value());
    return clean(slider->label) + " <" + Bar(fraction, 20) + ">" + (value.empty() ? "" : " " + value);
  }
  if (auto* input = dynamic_cast<engine::InputField*>(&widget)) {
    const std::string shown = input->text.empty() && !editing ? clean(input->placeholder) : clean(input->text);
    return clean(input->label) + ": [" + shown + (editing ? "_" : "") + "]";
  }
  if (auto* image = dynamic_cast<engine::Image*>(&widget)) {
    // Rounded down so an unfinished bar does not read as full: 0.999 shows 99%. The small addition
    // keeps a whole percent that float arithmetic left a hair short from dropping by one.
    const int percent = static_cast<int>(std::floor(image->fillAmount() * 100.0f + 1e-4f));
    return clean(image->gameObject().name) + " [" + Bar(image->fillAmount(), 30) + "] " + std::to_string(percent) + "%";
  }
  return {};
}

std::vector<LaidOutWidget> LayOut(const std::vector<engine::Component*>& widgets, int width) {
  std::vector<LaidOutWidget> placed;
  if (width <= 0) return placed;
  int row = 0;
  int column = 0;
  // The panel of a text field is a form: its buttons stand one a line under the field, in the
  // order Tab takes them, and Cancel does not jump when a warning shows between OK and it.
  const engine::GameObject* form = nullptr;
  for (auto* widget : widgets) {
    LaidOutWidget at;
    at.widget = widget;
    const std::string drawn = DrawnWidget(*widget, false, width);
    if (dynamic_cast<engine::InputField*>(widget)) form = widget->gameObject().parent();
    const bool inForm = form && widget->gameObject().parent() == form;
    const bool flows = (dynamic_cast<engine::Button*>(widget) && !inForm) || dynamic_cast<engine::Toggle*>(widget);
    auto* button = dynamic_cast<engine::Button*>(widget);
    at.focusable = (button && button->interactable) || dynamic_cast<engine::Toggle*>(widget) ||
                   dynamic_cast<engine::Slider*>(widget) || dynamic_cast<engine::InputField*>(widget);
    if (drawn.empty() && !at.focusable) continue;  // an empty text takes no line
    if (dynamic_cast<engine::Text*>(widget)) {
      at.lines = WrapWords(drawn, width, kMaxTextLines);
    } else {
      // A name longer than the screen is shortened; the widget keeps its whole text.
      at.lines.push_back(FitWithEllipsis(drawn, width));
    }
    for (const auto& line : at.lines) at.width = std::max(at.width, DisplayWidth(line));
    if (flows) {
      // The 1 is the gap between neighbours. After "[ Play ]", 8 columns wide, a box of 20 still
      // takes a widget of 11 (8 + 1 + 11 = 20), but one of 12 starts a new row.
      if (column > 0 && column + 1 + at.width > width) {
        ++row;
        column = 0;
      }
      if (column > 0) ++column;
      at.row = row;
      at.column = column;
      column += at.width;
    } else {
      // Closes a row of buttons left open, so the text or bar does not land on it.
      if (column > 0) ++row;
      at.row = row;
      at.column = 0;
      // Text that wrapped to no lines still takes a row; LaidOutRows counts it the same way.
      row += std::max(1, static_cast<int>(at.lines.size()));
      column = 0;
    }
    placed.push_back(std::move(at));
  }
  return placed;
}

int LaidOutRows(const std::vector<LaidOutWidget>& layout) {
  int rows = 0;
  for (const auto& w : layout) rows = std::max(rows, w.row + std::max(1, static_cast<int>(w.lines.size())));
  return rows;
}

}  // namespace app
