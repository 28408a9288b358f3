#include "frontends/win32_console_picture.h"

#include <string>

#include "screen/cp437.h"
#include "screen/small_window_message.h"

ConsoleCell ConsoleCellOf(const Cell& cell) {
  ConsoleCell out;
  const char32_t glyph = Cp437ToUnicode(cell.Char);  // byte 0 is a blank
  out.Glyph = static_cast<char16_t>(glyph);  // every code page 437 glyph is in the BMP
  out.Attributes = static_cast<uint16_t>(BackgroundOf(cell.Attr) << 4 | TextColourOf(cell.Attr));
  return out;
}

ConsolePicture PaintConsole(const ScreenBuffer& screen, int column, int row, int windowColumns,
                            int windowRows) {
  ConsolePicture picture;
  if (windowColumns >= ScreenColumns && windowRows >= ScreenRows) {
    picture.Columns = ScreenColumns;
    picture.Rows = ScreenRows;
    picture.Cells.reserve(ScreenColumns * ScreenRows);
    for (int r = 0; r < ScreenRows; ++r)
      for (int c = 0; c < ScreenColumns; ++c)
        picture.Cells.push_back(ConsoleCellOf(screen.Cells[r][c]));
    picture.CursorColumn = column;
    picture.CursorRow = row;
    return picture;
  }
  picture.Columns = windowColumns > 0 ? windowColumns : 0;
  picture.Rows = windowRows > 0 ? windowRows : 0;
  picture.Cells.assign(static_cast<size_t>(picture.Columns) * picture.Rows, ConsoleCell{});
  picture.CursorVisible = false;
  const std::vector<std::string> lines = SmallWindowMessage(picture.Columns, picture.Rows);
  for (size_t r = 0; r < lines.size() && static_cast<int>(r) < picture.Rows; ++r)
    for (size_t c = 0; c < lines[r].size() && static_cast<int>(c) < picture.Columns; ++c)
      picture.Cells[r * picture.Columns + c].Glyph = static_cast<unsigned char>(lines[r][c]);
  return picture;
}
