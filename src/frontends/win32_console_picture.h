// What the Win32 console backend paints: the 80x25 cells as console cells
// (CHAR_INFO: a UTF-16 glyph and a console attribute), or the short message
// of a window below 80x25. Pure, so the tests look at every cell.
//
// The console's attribute bits are the screen's: text colour in the low
// nibble (blue 1, green 2, red 4, bright 8), background in the high one. The
// blink bit has no console meaning: a background is one of the 8 dark
// colours, as on the terminal. Each byte shows as its code page 437 glyph
// (frames ═ ║ ╔ ╗ ╚ ╝, shades, arrows), byte 0 as a blank.
#pragma once
#include <cstdint>
#include <vector>

#include "screen/screen.h"

struct ConsoleCell {
  char16_t Glyph = u' ';
  uint16_t Attributes = StartAttr;
  bool operator==(const ConsoleCell&) const = default;
};

struct ConsolePicture {
  int Columns = 0;
  int Rows = 0;
  std::vector<ConsoleCell> Cells;  // row by row
  // The cursor's cell; Visible is false while the message is shown.
  int CursorColumn = 0, CursorRow = 0;
  bool CursorVisible = true;
  const ConsoleCell& At(int column, int row) const { return Cells[row * Columns + column]; }
};

// The console cell of one screen cell.
ConsoleCell ConsoleCellOf(const Cell& cell);

// The picture for a console window of `windowColumns` x `windowRows`: the
// screen's 80x25 cells with the cursor at (column, row) when the window is
// at least that large, otherwise the window's size in light grey on black
// with the small-window message in its top-left corner.
ConsolePicture PaintConsole(const ScreenBuffer& screen, int column, int row, int windowColumns,
                            int windowRows);
