#pragma once
// A screen of character cells the terminal play draws on: ncurses in play, a grid in memory
// for tests. Writes outside the screen, and widths of zero or less, draw nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// How a piece of text is shown; the curses screen picks colours, the memory screen ignores it.
enum class Ink { Plain, Dim, Bold, Focus, Enemy, Explosive, Friendly, Player, Fire, Impact, Box, Ad, Fill };

class TerminalCanvas {
 public:
  virtual ~TerminalCanvas() = default;
  virtual int Rows() const = 0;
  virtual int Columns() const = 0;
  // Writes sanitised text from (row, column), cut to `maxColumns` and to the screen's edge.
  void Put(int row, int column, std::string_view text, int maxColumns, Ink ink = Ink::Plain);

 protected:
  // `text` fits on the screen from (row, column).
  virtual void Write(int row, int column, const std::string& text, Ink ink) = 0;
};

// A screen held in memory, one glyph per cell.
class MemoryCanvas final : public TerminalCanvas {
 public:
  MemoryCanvas(int rows, int columns);
  int Rows() const override { return rows_; }
  int Columns() const override { return columns_; }
  // One row as text, trailing blanks dropped.
  std::string Line(int row) const;
  // Every row, joined by newlines.
  std::string Text() const;
  // The ink of the cell (Plain where nothing was drawn).
  Ink InkAt(int row, int column) const;

 protected:
  void Write(int row, int column, const std::string& text, Ink ink) override;

 private:
  int rows_;
  int columns_;
  std::vector<std::uint32_t> cells_;  // a glyph's UTF-8 bytes packed, 0 where a wide glyph goes on
  std::vector<Ink> inks_;
};

}  // namespace app
