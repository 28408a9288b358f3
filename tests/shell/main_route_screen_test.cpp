// The main route as the main screen draws it into its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console.h"
#include "navigation/navigation.h"
#include "shell/main_screen.h"
#include "support/main_window_fixture.h"
#include "support/navigation_fixtures.h"
#include "support/screen_text.h"
#include "support/script_backend.h"

namespace {

// One route with its expected screen. The rows are written without trailing blanks, so an unused
// jump ends at "Y=".
struct RouteCase {
  const char* what;
  int16_t fromX, fromY, toX, toY;
  int16_t jumpCount;
  const char* rows[8];  // main window rows 6 to 13 afterwards
};

// Straight courses show the arithmetic: jumps of 350 LY are counted back from the destination. 500
// - 350 leaves 150, so the jump starts at Y 1150; 700 - 2 x 350 leaves 0, the location itself; 250
// - 350 is -100, which puts the point at 900, behind the location, and the screen shows the
// distance as 100.0. A rest of 200 gets no further jump, a rest of 250 does. In the slanted case
// 119.9 is the distance to the rounded point: 69 and 98 give the root of 14365. Its two legs,
// (210;280) and (159;318), differ in direction.
const RouteCase RouteCases[] = {
    {"500 LY straight up: one jump with the built-in vertical record",
     1000, 1000, 1000, 1500, 1,
     {"  Distance:  500.0  LY     Number of Jumps: 1",
      "    Distance to 1st Jump Point: 150.0 LY",
      "       Jump Point 1:   X= 1000   Y= 1150",
      "       Way Point 1 :   X= 1000   Y= 1200",
      "       Jump Point 2:   X=        Y=",
      "       Way Point 2 :   X=        Y=",
      "       Jump Point 3:   X=        Y=",
      "       Way Point 3 :   X=        Y="}},
    {"700 LY down: two jumps, jump point 1 is the location itself",
     1000, 1000, 1000, 300, 2,
     {"  Distance:  700.0  LY     Number of Jumps: 2",
      "    Distance to 1st Jump Point:   0.0 LY",
      "       Jump Point 1:   X= 1000   Y= 1000",
      "       Way Point 1 :   X= 1000   Y= 950",
      "       Jump Point 2:   X= 1000   Y= 650",
      "       Way Point 2 :   X= 1000   Y= 600",
      "       Jump Point 3:   X=        Y=",
      "       Way Point 3 :   X=        Y="}},
    {"200 LY: no jump", 1000, 1000, 1000, 1200, 0,
     {"  Distance:  200.0  LY     Number of Jumps: 0",
      "    Distance to 1st Jump Point: 200.0 LY",
      "       Jump Point 1:   X=        Y=",
      "       Way Point 1 :   X=        Y=",
      "       Jump Point 2:   X=        Y=",
      "       Way Point 2 :   X=        Y=",
      "       Jump Point 3:   X=        Y=",
      "       Way Point 3 :   X=        Y="}},
    {"250 LY: jump point 1 lies behind the location", 1000, 1000, 1000, 1250, 1,
     {"  Distance:  250.0  LY     Number of Jumps: 1",
      "    Distance to 1st Jump Point: 100.0 LY",
      "       Jump Point 1:   X= 1000   Y= 900",
      "       Way Point 1 :   X= 1000   Y= 950",
      "       Jump Point 2:   X=        Y=",
      "       Way Point 2 :   X=        Y=",
      "       Jump Point 3:   X=        Y=",
      "       Way Point 3 :   X=        Y="}},
    {"location equal to destination", 1000, 1000, 1000, 1000, 0,
     {"  Distance:    0.0  LY     Number of Jumps: 0",
      "    Distance to 1st Jump Point:   0.0 LY",
      "       Jump Point 1:   X=        Y=",
      "       Way Point 1 :   X=        Y=",
      "       Jump Point 2:   X=        Y=",
      "       Way Point 2 :   X=        Y=",
      "       Jump Point 3:   X=        Y=",
      "       Way Point 3 :   X=        Y="}},
    {"1000 LY towards smaller X: three jumps with the ratio-0 record", 2000, 1000, 1000, 1000, 3,
     {"  Distance:  1000.0 LY     Number of Jumps: 3",
      "    Distance to 1st Jump Point:  50.0 LY",
      "       Jump Point 1:   X= 2050   Y= 1000",
      "       Way Point 1 :   X= 2029   Y= 1000",
      "       Jump Point 2:   X= 1700   Y= 1000",
      "       Way Point 2 :   X= 1679   Y= 1000",
      "       Jump Point 3:   X= 1350   Y= 1000",
      "       Way Point 3 :   X= 1329   Y= 1000"}},
    {"two jumps; the earlier one uses the vector of the leg that remains",
     1000, 1000, 1300, 1500, 2,
     {"  Distance:  583.1  LY     Number of Jumps: 2",
      "    Distance to 1st Jump Point: 119.9 LY",
      "       Jump Point 1:   X= 931    Y= 902",
      "       Way Point 1 :   X= 946    Y= 922",
      "       Jump Point 2:   X= 1141   Y= 1182",
      "       Way Point 2 :   X= 1151   Y= 1202",
      "       Jump Point 3:   X=        Y=",
      "       Way Point 3 :   X=        Y="}},
};

TEST(PlotMainRoute, WritesTheRouteIntoTheMainWindow) {
  for (const RouteCase& c : RouteCases) {
    SCOPED_TRACE(c.what);
    // Sets up the window anew for each case, so numbers of the previous route cannot pass for
    // those of this one.
    StartMainWindow(c.fromX, c.fromY, c.toX, c.toY);
    PlotMainRoute();
    // Array index 0 belongs to window row 6.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(WindowRow(6 + i), c.rows[i]) << "row " << 6 + i;
    EXPECT_EQ(WindowRow(14), "    Press ESC to exit or enter coordinates") << "row 14 untouched";
    EXPECT_EQ(Course.JumpCount, c.jumpCount);
    // The destination is restored; the cursor waits on field 1.
    EXPECT_EQ(Course.DestinationX, c.toX);
    EXPECT_EQ(Course.DestinationY, c.toY);
    // Field 1 covers window columns 29 to 32, so the cursor stands on its last cell, where a
    // single digit would go.
    EXPECT_EQ(CursorColumn(), 32);
    EXPECT_EQ(CursorRow(), 4);
    EXPECT_EQ(TextColour(), Yellow);
    // Colour checks use screen cells, one more than the window's in both directions: (27, 9) is
    // window column 26 of row 8, just before the X value of jump point 1.
    EXPECT_EQ(TextColourAt(27, 9), Yellow);
  }
}

TEST(PlotMainRoute, MoreThanThreeJumpsIsOutOfRange) {
  // 1300 LY less three jumps of 350 leaves 250, which still needs a jump, so this course is just
  // beyond the three the window has rows for.
  StartMainWindow(1000, 1000, 1000, 2300);
  PlotMainRoute();
  // The count is stored as calculated and not cut to 3.
  EXPECT_EQ(Course.JumpCount, 4);
  EXPECT_EQ(WindowRow(6), "  Distance:  1300.0 LY     Number of Jumps: 4");
  EXPECT_EQ(WindowRow(7), "") << "row 7 blanked";
  EXPECT_EQ(WindowRow(14), "                 Out of Range!");
  // Red from the cell after the count to column 40 of row 7, and on row 14.
  EXPECT_EQ(TextColourAt(46, 7), Yellow) << "the count itself";
  // The count is in window column 45, screen column 46. Screen columns 47 and 48 are the last two
  // cells of the 47-column window.
  for (int column = 47; column <= 48; ++column) EXPECT_EQ(TextColourAt(column, 7), Red);
  for (int column = 2; column <= 41; ++column) EXPECT_EQ(TextColourAt(column, 8), Red);
  // First cell behind the red stretch of window row 7, which shows that the colour stops at column
  // 40 and does not run to the window's edge.
  EXPECT_EQ(TextColourAt(42, 8), Yellow);
  // Window row 14, columns 1 to 42: exactly the length of the prompt that the message replaces, so
  // no letter of the prompt may remain.
  for (int column = 2; column <= 43; ++column) {
    EXPECT_EQ(TextColourAt(column, 15), Red);
    EXPECT_EQ(BackgroundAt(column, 15), Blue);
  }
  EXPECT_EQ(TextColourAt(44, 15), Yellow);
  // No jump placed: the jump rows keep their labels.
  for (int i = 2; i < 8; ++i) EXPECT_EQ(WindowRow(6 + i), std::string(RouteLabels[i]).substr(0, 35));
  // The red must not stay set as the current colour, or whatever is written next would appear in
  // it.
  EXPECT_EQ(TextColour(), Yellow);
  EXPECT_EQ(CursorColumn(), 32);
  EXPECT_EQ(CursorRow(), 4);
  // The destination has to be intact on this path as well, where no jump was placed.
  EXPECT_EQ(Course.DestinationY, 2300);
}

}  // namespace
