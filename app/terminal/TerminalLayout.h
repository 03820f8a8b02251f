#pragma once
// Where the terminal puts each widget: texts and bars on their own lines, wrapped at word
// boundaries, buttons and toggles flowing side by side. Kept apart from ncurses so it can be
// tested. Every width here may be zero or negative (a tiny terminal): nothing is drawn then.

#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace app {

struct LaidOutWidget {
  engine::Component* widget = nullptr;
  std::vector<std::string> lines;  // sanitised, as they appear on screen (a text may take several)
  int row = 0;                     // from the top of the widget area
  int column = 0;
  int width = 0;  // columns its widest line takes
  bool focusable = false;
};

// Display columns a sanitised UTF-8 string takes.
int DisplayWidth(std::string_view text);

// The longest start of `text` that takes at most `columns` (nothing when columns <= 0).
std::string CutToWidth(std::string_view text, int columns);

// `text` when it fits, else its start ending in an ellipsis, all within `columns`.
std::string FitWithEllipsis(std::string_view text, int columns);

// The text in the terminal's own character set: as it is where the locale speaks UTF-8, else
// in the locale's encoding with '?' for each character it cannot encode, so a name stays
// readable (and one column a character) under any locale.
std::string InTerminalCharset(std::string_view text);

// Whether the terminal's locale can encode the character (one typed, say).
bool TerminalCanEncode(wint_t code);

// The ellipsis the terminal can show: "…" where the locale speaks UTF-8, else "...".
std::string_view Ellipsis();

// Breaks `text` into lines of at most `columns`, at spaces where it can (a word longer than a
// line is split). Past `maxLines` the last line ends in an ellipsis.
std::vector<std::string> WrapWords(std::string_view text, int columns, int maxLines);

// Raw text from the game or the profile, sanitised, but never more than the screen can show:
// a name of megabytes costs no more than a short one.
std::string SanitizedPrefix(std::string_view raw, size_t maxColumns);

// A text widget takes at most this many lines, so no text can bury the controls.
constexpr int kMaxTextLines = 6;

// Lays the widgets out in a box `width` columns wide.
std::vector<LaidOutWidget> LayOut(const std::vector<engine::Component*>& widgets, int width);

// The text drawn for one widget ("[ Play ]", "[x] Sound", "Music <=====-----> 0.5"), raw
// texts cut to what `maxColumns` columns can show.
std::string DrawnWidget(engine::Component& widget, bool editing, int maxColumns = 4096);

// Rows the laid-out widgets take.
int LaidOutRows(const std::vector<LaidOutWidget>& layout);

}  // namespace app
