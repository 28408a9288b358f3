#include "support/main_window_fixture.h"

#include "screen/console.h"
#include "support/navigation_fixtures.h"
#include "support/screen_text.h"
#include "support/course.h"

const char* const RouteLabels[9] = {
    "  Distance:         LY     Number of Jumps:",
    "    Distance to 1st Jump Point:       LY",
    "       Jump Point 1:   X=        Y=         ",
    "       Way Point 1 :   X=        Y=         ",
    "       Jump Point 2:   X=        Y=         ",
    "       Way Point 2 :   X=        Y=         ",
    "       Jump Point 3:   X=        Y=         ",
    "       Way Point 3 :   X=        Y=         ",
    "    Press ESC to exit or enter coordinates  ",
};

const std::vector<JumpVectorRecord> RouteTable = {
    Placeholder,         {10, 20, 159, 318}, {15, 20, 210, 280},
    {20, 15, 280, 210}, {21, 0, 350, 0},
};

void StartMainWindow(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY) {
  ResetNavigation();
  UseTable(RouteTable);
  // Window cell (1,1) is screen cell (2,2), leaving 47 columns and 15 rows.
  SetWindow(2, 2, 48, 16);
  SetBackground(Blue);
  SetTextColour(Yellow);
  ClearWindow();
  for (int i = 0; i < 9; ++i) {
    MoveCursor(1, 6 + i);
    Write(RouteLabels[i]);
  }
  Course.LocationX = fromX;
  Course.LocationY = fromY;
  Course.DestinationX = toX;
  Course.DestinationY = toY;
}

std::string WindowRow(int row) { return MainWindowLine(row); }
