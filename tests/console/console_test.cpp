// The console operations on the in-memory screen: windows, cursor, wrap,
// scroll inside the window, line ends, colours.
#include "screen/console.h"

#include <gtest/gtest.h>

#include "support/script_backend.h"

namespace {

// Fills the whole screen with `code` in attribute 0x07, so that any change
// outside a window shows.
void FillScreen(uint8_t code) {
  // A window call also homes the cursor, so the filling starts at cell 1,1 whatever window the
  // test had set.
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  // One cell short of the screen, 80 * 25 - 1 = 1999 writes: filling cell 80,25 as well would wrap
  // past the last row and scroll the fill up. That corner cell therefore keeps what it held
  // before.
  for (int i = 0; i < ScreenColumns * ScreenRows - 1; ++i) WriteChar(code);
  SetWindow(1, 1, ScreenColumns, ScreenRows);
}

// A rectangle as text, so that one comparison covers all four edges and a failure prints both
// rectangles.
std::string Window(int left, int top, int right, int bottom) {
  return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
         std::to_string(bottom);
}
std::string CurrentWindow() { return Window(WindowLeft(), WindowTop(), WindowRight(), WindowBottom()); }

}  // namespace

TEST(Console, StartsWithTheWholeScreenBlankLightGreyOnBlack) {
  StartConsole();
  EXPECT_EQ(CurrentWindow(), "1,1,80,25");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(TextColour(), LightGrey);
  EXPECT_EQ(Background(), Black);
  for (int row = 1; row <= ScreenRows; ++row) {
    EXPECT_EQ(ScreenRowBytes(row), std::string(80, ' '));
    // The attribute holds the background in its high half and the text colour in its low half:
    // black 0 and light grey 7 give 0x07.
    EXPECT_EQ(AttrAt(80, row), 0x07);
  }
}

TEST(Console, SetWindowTakesGoodRectanglesAndIgnoresBadOnes) {
  struct Case { int left, top, right, bottom; bool taken; };
  // Edges are inclusive, so a single cell such as 5,5,5,5 is a good window. The bad ones have
  // right before left, bottom before top, or an edge outside 1..80 by 1..25.
  const Case cases[] = {
      {2, 2, 48, 16, true},  {1, 1, 80, 25, true},   {80, 25, 80, 25, true},
      {5, 5, 5, 5, true},    {10, 5, 9, 8, false},   {10, 5, 20, 4, false},
      {0, 1, 10, 10, false}, {1, 0, 10, 10, false},  {1, 1, 81, 10, false},
      {1, 1, 10, 26, false}, {-3, -3, 5, 5, false},
  };
  for (const Case& c : cases) {
    StartConsole();
    // A window and a cursor that differ from the start state and from the cases below, so a call
    // that was ignored can be told from one that reset something.
    SetWindow(3, 4, 30, 20);
    MoveCursor(5, 6);
    SetWindow(c.left, c.top, c.right, c.bottom);
    const std::string label = Window(c.left, c.top, c.right, c.bottom);
    if (c.taken) {
      EXPECT_EQ(CurrentWindow(), label);
      EXPECT_EQ(CursorColumn(), 1) << label;
      EXPECT_EQ(CursorRow(), 1) << label;
    } else {
      // Ignored: window and cursor stay.
      EXPECT_EQ(CurrentWindow(), "3,4,30,20") << label;
      EXPECT_EQ(CursorColumn(), 5) << label;
      EXPECT_EQ(CursorRow(), 6) << label;
    }
  }
}

// Positions are 1-based within the window. One outside it is dropped whole, not clamped to the
// nearest edge.
TEST(Console, MoveCursorIsRelativeToTheWindowAndIgnoresPositionsOutside) {
  StartConsole();
  SetWindow(4, 9, 47, 15);  // 44 x 7
  MoveCursor(44, 7);
  // Window column 44 lies 43 cells right of screen column 4, which is 47, or 46 counted from 0.
  // Row 7 likewise gives 9 + 6 = 15, or 14 from 0.
  EXPECT_EQ(AbsoluteCursorColumn(), 46);  // 0-based column of screen column 47
  EXPECT_EQ(AbsoluteCursorRow(), 14);
  MoveCursor(3, 2);
  // The first four are one step past each edge of the 44 x 7 window; the others are far off or
  // negative.
  const std::pair<int, int> outside[] = {{45, 1}, {1, 8}, {0, 1}, {1, 0}, {-1, 3}, {100, 100}};
  for (auto [column, row] : outside) {
    MoveCursor(column, row);
    EXPECT_EQ(CursorColumn(), 3) << column << "," << row;
    EXPECT_EQ(CursorRow(), 2) << column << "," << row;
  }
  // The next text goes where the cursor stayed.
  Write("ab");
  // Window cell 3,2 is screen column 4 + 2 = 6 and row 9 + 1 = 10.
  EXPECT_EQ(ScreenCells(6, 10, 2), "ab");
}

TEST(Console, TextWrapsAfterTheLastColumnOfTheWindow) {
  StartConsole();
  SetWindow(10, 3, 14, 6);  // 5 wide
  // Five characters fill the row exactly. The cursor wraps as soon as the last cell is written,
  // not when the next character arrives, so code that fills a row to its end must expect the
  // cursor on the next one.
  Write("abcde");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);
  Write("fg");
  EXPECT_EQ(ScreenCells(10, 3, 5), "abcde");
  EXPECT_EQ(ScreenCells(10, 4, 2), "fg");
  EXPECT_EQ(ScreenCells(15, 3, 1), " ");  // nothing beyond the window
  EXPECT_EQ(CursorColumn(), 3);
}

TEST(Console, ScrollMovesOnlyTheWindowUpAndClearsItsNewRowInTheCurrentBackground) {
  StartConsole();
  FillScreen('.');
  SetWindow(10, 3, 14, 5);  // 5 x 3
  // Fourteen characters fill two rows and four cells of the third, leaving the cursor on the
  // window's last cell with nothing scrolled yet.
  Write("11111222223333");
  SetBackground(Red);
  SetTextColour(Yellow);
  Write("3");  // last cell of the last row: the move down scrolls
  // The character is stored before the scroll, so the last row moves up complete as 33333, the row
  // of 2s becomes the top one and the row of 1s is lost.
  EXPECT_EQ(ScreenCells(10, 3, 5), "22222");
  EXPECT_EQ(ScreenCells(10, 4, 5), "33333");
  EXPECT_EQ(ScreenCells(10, 5, 5), "     ");
  // The new row takes the background in force at the scroll, not that of the row it replaces.
  for (int column = 10; column <= 14; ++column) EXPECT_EQ(BackgroundAt(column, 5), Red);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 3);
  // Outside the window nothing moved.
  for (int row : {2, 3, 4, 5, 6}) {
    EXPECT_EQ(ScreenCells(9, row, 1), ".") << row;
    EXPECT_EQ(ScreenCells(15, row, 1), ".") << row;
  }
  EXPECT_EQ(ScreenCells(10, 2, 5), ".....");
  EXPECT_EQ(ScreenCells(10, 6, 5), ".....");
}

TEST(Console, LineEndGoesToColumnOneOfTheNextRowAndScrollsOnTheLastRow) {
  StartConsole();
  SetWindow(1, 1, 80, 3);
  WriteLn("first");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);
  Write("se");
  WriteLn();
  // The text goes into row 3 first; its line end then scrolls the three rows, which drops "first"
  // and puts "third" on row 2.
  WriteLn("third");  // the line end on the last row scrolls
  EXPECT_EQ(ScreenRowText(1), "se");
  EXPECT_EQ(ScreenRowText(2), "third");
  EXPECT_EQ(ScreenRowText(3), "");
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(ScreenRowText(4), "");  // below the window: untouched
}

TEST(Console, ControlBytesAreGlyphsNotLineEnds) {
  StartConsole();
  // Six bytes, four of them control codes. The hex escape ends before z, since z is no hex digit.
  Write(std::string("a\r\n\b\x07z", 6));
  EXPECT_EQ(ScreenRowText(1), "a♪◙◘•z");
  // Six cells on one row leave the cursor at column 7; a byte obeyed as a control would have moved
  // it elsewhere.
  EXPECT_EQ(CursorColumn(), 7);
  EXPECT_EQ(CursorRow(), 1);
}

TEST(Console, ColoursGoIntoEveryCellWrittenOrCleared) {
  StartConsole();
  SetTextColour(Yellow);
  SetBackground(Blue);
  EXPECT_EQ(TextColour(), Yellow);
  EXPECT_EQ(Background(), Blue);
  Write("Y");
  // Blue is 1 and yellow 14, hence 0x1E.
  EXPECT_EQ(AttrAt(1, 1), 0x1E);
  SetTextColour(Red);
  Write("R");
  // The earlier cell keeps its attribute; a new text colour counts from the next write, here red 4
  // on blue 1.
  EXPECT_EQ(AttrAt(2, 1), 0x14);
  SetBackground(Black);
  SetTextColour(15);
  Write("W");
  EXPECT_EQ(AttrAt(3, 1), 0x0F);
  // The background has 8 colours: the blink bit is never set.
  SetBackground(12);
  // 12 has the bit of value 8 set, which would land on the blink bit. The test fixes the range,
  // not which colour results.
  EXPECT_LT(Background(), 8);
  SetWindow(5, 5, 6, 6);
  SetBackground(Red);
  ClearWindow();
  for (int row : {5, 6})
    for (int column : {5, 6}) EXPECT_EQ(BackgroundAt(column, row), Red);
  // The cell right of the 2 x 2 window was never written, so it still has the start background.
  EXPECT_EQ(BackgroundAt(7, 5), Black);
}

TEST(Console, ClearWindowFillsOnlyTheWindowAndHomesTheCursor) {
  StartConsole();
  FillScreen('#');
  SetWindow(4, 9, 47, 15);
  SetBackground(Blue);
  // Away from the top left, so that the homing below is visible.
  MoveCursor(10, 4);
  ClearWindow();
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  for (int row = 9; row <= 15; ++row) {
    EXPECT_EQ(ScreenCells(4, row, 44), std::string(44, ' ')) << row;
    EXPECT_EQ(BackgroundAt(4, row), Blue);
    EXPECT_EQ(BackgroundAt(47, row), Blue);
    EXPECT_EQ(ScreenCells(3, row, 1), "#");
    EXPECT_EQ(ScreenCells(48, row, 1), "#");
  }
  // The rows just above and below the window; with columns 3 and 48 checked in the loop they close
  // the ring around it.
  EXPECT_EQ(ScreenCells(4, 8, 44), std::string(44, '#'));
  EXPECT_EQ(ScreenCells(4, 16, 44), std::string(44, '#'));
}

TEST(Console, NumbersAndTextsAreWrittenByTheSharedRules) {
  StartConsole();
  WriteInt(42, 5);
  // The width is a minimum: seven characters do not fit in 3 and are written whole, without a
  // blank before them.
  WriteInt(-123456, 3);
  // Text is right-aligned too, so two blanks come before ab.
  WriteText("ab", 4);
  // Rounding to one decimal gives zero but keeps the minus sign; "-0.0" then gets two blanks to
  // fill 6.
  WriteReal(-0.04L, 6, 1);
  EXPECT_EQ(ScreenRowText(1), "   42-123456  ab  -0.0");
}
