/*
 * Clips text to a canvas, and keeps one kind of canvas in memory. Put checks the position and cuts
 * the text, so a Write override is handed only text that fits. MemoryCanvas holds glyphs and inks
 * in two arrays of equal size, row after row, and Line turns the cells back into UTF-8.
 */
#include "terminal/TerminalCanvas.h"

#include <algorithm>

#include "terminal/TerminalLayout.h"

namespace app {

void TerminalCanvas::Put(int row, int column, std::string_view text, int maxColumns, Ink ink) {
  if (row < 0 || row >= Rows() || column < 0 || column >= Columns() || maxColumns <= 0) return;
  const std::string cut = CutToWidth(text, std::min(maxColumns, Columns() - column));
  if (!cut.empty()) Write(row, column, cut, ink);
}

// Negative sizes become 0, which leaves no cells and makes Put return early. cells_ is declared
// before inks_, so its size is ready here.
MemoryCanvas::MemoryCanvas(int rows, int columns)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      cells_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), ' '),
      inks_(cells_.size(), Ink::Plain) {}

void MemoryCanvas::Write(int row, int column, const std::string& text, Ink ink) {
  const size_t base = static_cast<size_t>(row) * static_cast<size_t>(columns_);
  for (size_t at = 0; at < text.size() && column < columns_;) {
    size_t length = 1;
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0xF0)
      length = 4;
    else if (c >= 0xE0)
      length = 3;
    else if (c >= 0xC0)
      length = 2;
    length = std::min(length, text.size() - at);
    // The first byte goes into the lowest bits, so Line gets the bytes back in order by shifting
    // right: C3 A9 is held as 0xA9C3.
    std::uint32_t packed = 0;
    for (size_t i = 0; i < length; ++i)
      packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[at + i])) << (8 * i);
    const int width = c < 0x80 ? 1 : std::max(1, DisplayWidth(std::string_view(text).substr(at, length)));
    cells_[base + static_cast<size_t>(column)] = packed;
    inks_[base + static_cast<size_t>(column)] = ink;
    // Zero makes Line add nothing for the columns a wide glyph also covers.
    for (int i = 1; i < width && column + i < columns_; ++i) cells_[base + static_cast<size_t>(column + i)] = 0;
    column += width;
    at += length;
  }
}

std::string MemoryCanvas::Line(int row) const {
  if (row < 0 || row >= rows_) return {};
  std::string line;
  const size_t base = static_cast<size_t>(row) * static_cast<size_t>(columns_);
  for (int c = 0; c < columns_; ++c)
    for (std::uint32_t packed = cells_[base + static_cast<size_t>(c)]; packed; packed >>= 8)
      line += static_cast<char>(packed & 0xFF);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string MemoryCanvas::Text() const {
  std::string text;
  for (int r = 0; r < rows_; ++r) text += Line(r) + "\n";
  return text;
}

Ink MemoryCanvas::InkAt(int row, int column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return Ink::Plain;
  return inks_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
}

}  // namespace app
