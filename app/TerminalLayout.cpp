/*
 * Turns widgets into strings and gives each a row and column in a box of fixed width, without
 * drawing. LayOut takes each widget's string from DrawnWidget, measures it with DisplayWidth and
 * advances a row and column cursor past it. Strings are sanitised before measuring, so the width
 * matches what is shown.
 */
#include "TerminalLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>

#include "TextFormat.h"
#include "platform/engine/Ui.h"

namespace app {

int DisplayWidth(const std::string& text) {
  std::mbstate_t state{};
  int width = 0;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    wchar_t wide = 0;
    const size_t used = std::mbrtowc(&wide, at, static_cast<size_t>(end - at), &state);
    // 0 means an embedded NUL: like the errors it consumes nothing, so without the step below the
    // loop would never end.
    if (used == 0 || used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2)) {
      ++width;  // the C locale or a broken byte: one column each
      ++at;
      // A failed or partial conversion leaves the state unusable for the next byte.
      state = {};
      continue;
    }
    const int w = ::wcwidth(wide);
    width += w < 0 ? 1 : w;
    at += used;
  }
  return width;
}

namespace {

std::string Bar(float fraction, int cells) {
  // Clamping keeps both counts from going negative before the casts to size_t. 0.47 of 20 cells is
  // 9.4, so 9 '#' and 11 '-'.
  const int full = static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(cells)));
  return std::string(static_cast<size_t>(full), '#') + std::string(static_cast<size_t>(cells - full), '-');
}

}  // namespace

std::string DrawnWidget(engine::Component& widget, bool editing) {
  if (auto* text = dynamic_cast<engine::Text*>(&widget)) return SanitizeForTerminal(text->text);
  if (auto* button = dynamic_cast<engine::Button*>(&widget))
    return button->interactable ? "[ " + SanitizeForTerminal(button->label) + " ]"
                                : "( " + SanitizeForTerminal(button->label) + " )";
  if (auto* toggle = dynamic_cast<engine::Toggle*>(&widget))
    return std::string(toggle->isOn() ? "[x] " : "[ ] ") + SanitizeForTerminal(toggle->label);
  if (auto* slider = dynamic_cast<engine::Slider*>(&widget)) {
    const float span = slider->maxValue - slider->minValue;
    // A slider whose limits are equal shows an empty bar instead of dividing by zero.
    const float fraction = span != 0 ? (slider->value() - slider->minValue) / span : 0.0f;
    return SanitizeForTerminal(slider->label) + " <" + Bar(fraction, 20) + "> " + ShortestNumber(slider->value());
  }
  if (auto* input = dynamic_cast<engine::InputField*>(&widget)) {
    const std::string shown = input->text.empty() && !editing ? SanitizeForTerminal(input->placeholder)
                                                              : SanitizeForTerminal(input->text);
    return SanitizeForTerminal(input->label) + ": [" + shown + (editing ? "_" : "") + "]";
  }
  if (auto* image = dynamic_cast<engine::Image*>(&widget)) {
    // Rounds down so that 0.999 reads 99%; the small addend absorbs float error just below a whole
    // percent.
    const int percent = static_cast<int>(std::floor(image->fillAmount() * 100.0f + 1e-4f));
    return SanitizeForTerminal(image->gameObject().name) + " [" + Bar(image->fillAmount(), 30) + "] " +
           std::to_string(percent) + "%";
  }
  return {};
}

std::vector<LaidOutWidget> LayOut(const std::vector<engine::Component*>& widgets, int width) {
  std::vector<LaidOutWidget> placed;
  int row = 0;
  int column = 0;
  // The floor also keeps the division by width below away from zero.
  width = std::max(width, 8);
  for (auto* widget : widgets) {
    LaidOutWidget at;
    at.widget = widget;
    at.drawn = DrawnWidget(*widget, false);
    at.width = DisplayWidth(at.drawn);
    const bool flows = dynamic_cast<engine::Button*>(widget) || dynamic_cast<engine::Toggle*>(widget);
    auto* button = dynamic_cast<engine::Button*>(widget);
    at.focusable = (button && button->interactable) || dynamic_cast<engine::Toggle*>(widget) ||
                   dynamic_cast<engine::Slider*>(widget) || dynamic_cast<engine::InputField*>(widget);
    if (at.drawn.empty() && !at.focusable) continue;  // an empty text takes no line
    if (flows) {
      // The extra 1 is the gap. At width 20, 8-column buttons land at columns 0 and 9; a third
      // would need 17 + 1 + 8 = 26, so it starts a new row.
      if (column > 0 && column + 1 + at.width > width) {
        ++row;
        column = 0;
      }
      if (column > 0) ++column;
      at.row = row;
      at.column = column;
      column += at.width;
    } else {
      // Leaves a row that buttons have begun. The height is then rounded up: 170 columns at width
      // 80 take (170 + 79) / 80 = 3 rows.
      if (column > 0) ++row;
      at.row = row;
      at.column = 0;
      // A long text wraps over as many lines as it needs.
      row += std::max(1, (at.width + width - 1) / width);
      column = 0;
    }
    placed.push_back(std::move(at));
  }
  return placed;
}

}  // namespace app
