// The two framed areas: closed boxes at their cells, no scroll, the work
// frame leaving the main screen's top rows and the panel's bottom border.
#include "screen/frames.h"

#include <gtest/gtest.h>

#include "screen/console.h"
#include "support/script_backend.h"

namespace {

std::string Repeat(uint8_t code, int n) { return std::string(n, static_cast<char>(code)); }
std::string Border(uint8_t left, int inner, uint8_t right) {
  return Repeat(left, 1) + Repeat(205, inner) + Repeat(right, 1);
}

// The main panel as start-up draws it: yellow text, then the main window
// cleared as the main screen does.
void DrawMainScreenFrame() {
  StartConsole();
  SetTextColour(Yellow);
  DrawMainPanel();
  SetWindow(2, 2, 48, 16);
  ClearWindow();
}

}  // namespace

TEST(Frames, MainPanelIsAClosedBoxOf49By17WithABlueInside) {
  DrawMainScreenFrame();
  EXPECT_EQ(ScreenCells(1, 1, 49), Border(201, 47, 187));
  for (int row = 2; row <= 16; ++row) {
    EXPECT_EQ(ScreenCells(1, row, 1), Repeat(186, 1)) << row;
    EXPECT_EQ(ScreenCells(2, row, 47), std::string(47, ' ')) << row;
    EXPECT_EQ(ScreenCells(49, row, 1), Repeat(186, 1)) << row;
    for (int column = 1; column <= 49; ++column) EXPECT_EQ(AttrAt(column, row), 0x1E);
  }
  EXPECT_EQ(ScreenCells(1, 17, 49), Border(200, 47, 188));
  for (int column = 1; column <= 49; ++column) {
    EXPECT_EQ(AttrAt(column, 1), 0x1E);
    EXPECT_EQ(AttrAt(column, 17), 0x1E);
  }
  // Nothing scrolled and nothing spilled: row 18 and the columns right of
  // the panel are as the console started.
  EXPECT_EQ(ScreenRowBytes(18), std::string(80, ' '));
  EXPECT_EQ(AttrAt(1, 18), 0x07);
  for (int row = 1; row <= 17; ++row) EXPECT_EQ(ScreenCells(50, row, 31), std::string(31, ' '));
  // As text: the glyphs of the double frame.
  std::string top = "╔";
  for (int i = 0; i < 47; ++i) top += "═";
  EXPECT_EQ(ScreenRowText(1), top + "╗");
  EXPECT_EQ(ScreenRowText(2), "║                                               ║");
}

TEST(Frames, MainPanelLeavesTheCursorOnRow18OfItsWindow) {
  StartConsole();
  SetTextColour(Yellow);
  DrawMainPanel();
  EXPECT_EQ(WindowLeft(), 1);
  EXPECT_EQ(WindowBottom(), 18);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 18);
  EXPECT_EQ(Background(), Blue);
}

TEST(Frames, WorkFrameSitsInsideTheMainPanelAndLeavesItsTopAndBottom) {
  DrawMainScreenFrame();
  // Content on every row of the main window, as the main screen has.
  for (int row = 1; row <= 15; ++row) {
    MoveCursor(1, row);
    Write("row " + std::to_string(row) + " text of the main screen");
  }
  ScreenBuffer before = Screen();

  DrawWorkFrame();
  EXPECT_EQ(ScreenCells(3, 8, 46), Border(201, 44, 187));
  for (int row = 9; row <= 15; ++row) {
    EXPECT_EQ(ScreenCells(3, row, 1), Repeat(186, 1)) << row;
    EXPECT_EQ(ScreenCells(4, row, 44), std::string(44, ' ')) << row;
    EXPECT_EQ(ScreenCells(48, row, 1), Repeat(186, 1)) << row;
  }
  EXPECT_EQ(ScreenCells(3, 16, 46), Border(200, 44, 188));

  // Rows 1-7, row 17 and the cells left and right of the work frame stay.
  auto same = [&](int column, int row) {
    const Cell& a = before.Cells[row - 1][column - 1];
    const Cell& b = Screen().Cells[row - 1][column - 1];
    return a.Char == b.Char && a.Attr == b.Attr;
  };
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const bool inFrame = row >= 8 && row <= 16 && column >= 3 && column <= 48;
      if (!inFrame) {
        EXPECT_TRUE(same(column, row)) << "cell " << column << "," << row;
      }
    }

  // The work window is left as the output window, cursor top-left.
  EXPECT_EQ(WindowLeft(), 4);
  EXPECT_EQ(WindowTop(), 9);
  EXPECT_EQ(WindowRight(), 47);
  EXPECT_EQ(WindowBottom(), 15);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
}

TEST(Frames, WorkFrameUsesTheCallersColours) {
  DrawMainScreenFrame();
  SetTextColour(LightGrey);
  SetBackground(Red);
  DrawWorkFrame();
  EXPECT_EQ(AttrAt(3, 8), 0x47);
  EXPECT_EQ(AttrAt(20, 12), 0x47);
  EXPECT_EQ(AttrAt(48, 16), 0x47);
  EXPECT_EQ(AttrAt(2, 12), 0x1E);
}
