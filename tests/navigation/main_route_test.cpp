// The main route on the main window, and its report entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "numbers/jump_rules.h"
#include "console/console.h"
#include "lib/jump_table.h"
#include "navigation/main_route.h"
#include "navigation/navigation.h"
#include "navigation_fixtures.h"
#include "support/script_backend.h"
#include "services/report.h"
#include "services/shell_state.h"
#include "support/run_program.h"

namespace {

// The blanks of the main screen the route is written into (main window
// rows 6 to 14).
const char* const RouteLabels[] = {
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

// A table of real landings: each record's landing offset is where a jump
// with its waypoint offset lands.
const std::vector<JumpVectorRecord> RouteTable = {
    Placeholder,         {10, 20, 159, 318}, {15, 20, 210, 280},
    {20, 15, 280, 210}, {21, 0, 350, 0},
};

// The main window as the main screen leaves it: yellow on blue, with its
// labels, and the course in CourseState.
void StartMainWindow(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY) {
  ResetNavigation();
  UseTable(RouteTable);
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

// Row `row` of the main window (47 columns), trailing blanks cut.
std::string WindowRow(int row) {
  std::string text = ScreenCells(2, row + 1, 47);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct RouteCase {
  const char* what;
  int16_t fromX, fromY, toX, toY;
  int16_t jumpCount;
  const char* rows[8];  // main window rows 6 to 13 afterwards
};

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
    StartMainWindow(c.fromX, c.fromY, c.toX, c.toY);
    PlotMainRoute();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(WindowRow(6 + i), c.rows[i]) << "row " << 6 + i;
    EXPECT_EQ(WindowRow(14), "    Press ESC to exit or enter coordinates") << "row 14 untouched";
    EXPECT_EQ(Course.JumpCount, c.jumpCount);
    // The destination is restored; the cursor waits on field 1.
    EXPECT_EQ(Course.DestinationX, c.toX);
    EXPECT_EQ(Course.DestinationY, c.toY);
    EXPECT_EQ(CursorColumn(), 32);
    EXPECT_EQ(CursorRow(), 4);
    EXPECT_EQ(TextColour(), Yellow);
    EXPECT_EQ(TextColourAt(27, 9), Yellow);
  }
}

TEST(PlotMainRoute, LeavesTheCourseOfTheLegToJumpPoint1) {
  StartMainWindow(1000, 1000, 1000, 1500);
  PlotMainRoute();
  EXPECT_EQ(Course.OffsetX, 0);
  EXPECT_EQ(Course.OffsetY, 150);
  EXPECT_EQ(Course.Distance.Value(), 150);
  EXPECT_EQ(Course.JumpPointX, 1000);
  EXPECT_EQ(Course.JumpPointY, 1150);
  EXPECT_EQ(Course.WaypointY, 1200);
}

TEST(PlotMainRoute, MoreThanThreeJumpsIsOutOfRange) {
  StartMainWindow(1000, 1000, 1000, 2300);
  PlotMainRoute();
  EXPECT_EQ(Course.JumpCount, 4);
  EXPECT_EQ(WindowRow(6), "  Distance:  1300.0 LY     Number of Jumps: 4");
  EXPECT_EQ(WindowRow(7), "") << "row 7 blanked";
  EXPECT_EQ(WindowRow(14), "                 Out of Range!");
  // Red from the cell after the count to column 40 of row 7, and on row 14.
  EXPECT_EQ(TextColourAt(46, 7), Yellow) << "the count itself";
  for (int column = 47; column <= 48; ++column) EXPECT_EQ(TextColourAt(column, 7), Red);
  for (int column = 2; column <= 41; ++column) EXPECT_EQ(TextColourAt(column, 8), Red);
  EXPECT_EQ(TextColourAt(42, 8), Yellow);
  for (int column = 2; column <= 43; ++column) {
    EXPECT_EQ(TextColourAt(column, 15), Red);
    EXPECT_EQ(BackgroundAt(column, 15), Blue);
  }
  EXPECT_EQ(TextColourAt(44, 15), Yellow);
  // No jump placed: the jump rows keep their labels.
  for (int i = 2; i < 8; ++i) EXPECT_EQ(WindowRow(6 + i), std::string(RouteLabels[i]).substr(0, 35));
  EXPECT_EQ(TextColour(), Yellow);
  EXPECT_EQ(CursorColumn(), 32);
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(Course.DestinationY, 2300);
}

TEST(ReportMainRoute, PlacesNothingForMoreThanThreeJumps) {
  StartMainWindow(1000, 1000, 1000, 2300);
  MeasureCourse();
  LookupJumpVector();
  Course.JumpCount = 4;
  ReportMainRoute();
  for (int i = 2; i < 8; ++i) EXPECT_EQ(WindowRow(6 + i), std::string(RouteLabels[i]).substr(0, 35));
  EXPECT_EQ(Course.DestinationY, 2300);
}

std::string ReportOf(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY) {
  StartMainWindow(fromX, fromY, toX, toY);
  static const std::string folder = MakeTempFolder();
  ReportFilePath = folder + "/Catsclaw.txt";
  WriteFile(ReportFilePath, "");
  Shell.ReportEnabled = true;
  PlotMainRoute();
  return ReadFile(ReportFilePath);
}

TEST(ReportMainRoute, ReportsTheJumpsInFlyingOrder) {
  EXPECT_EQ(ReportOf(1000, 1000, 1000, 1500),
            "*Position: (1000;1000) Destination: (1000;1500) Distance: 500.0 LY\r\n"
            "  jump p.: (1000;1150)   way point: (1000;1200)\r\n"
            "\r\n");
  EXPECT_EQ(ReportOf(1000, 1000, 1000, 300),
            "*Position: (1000;1000) Destination: (1000; 300) Distance: 700.0 LY\r\n"
            "  jump p.: (1000;1000)   way point: (1000; 950)\r\n"
            "  jump p.: (1000; 650)   way point: (1000; 600)\r\n"
            "\r\n");
  EXPECT_EQ(ReportOf(2000, 1000, 1000, 1000),
            "*Position: (2000;1000) Destination: (1000;1000) Distance: 1000.0 LY\r\n"
            "  jump p.: (2050;1000)   way point: (2029;1000)\r\n"
            "  jump p.: (1700;1000)   way point: (1679;1000)\r\n"
            "  jump p.: (1350;1000)   way point: (1329;1000)\r\n"
            "\r\n");
  EXPECT_EQ(ReportOf(0, 0, 3, 4), "") << "no jumps: nothing reported";
  EXPECT_EQ(ReportOf(1000, 1000, 1000, 2300), "") << "out of range: nothing reported";
}

// Where a jump from `from` with waypoint `waypoint` lands under the jump
// model, worked out here on its own: n the rounded waypoint length, k the
// jump factor, each product stored and rounded.
void Land(const int from[2], const int waypoint[2], int landing[2]) {
  const int a = std::abs(waypoint[0] - from[0]), b = std::abs(waypoint[1] - from[1]);
  const Real k = JumpFactor(std::llrint(std::sqrt(static_cast<long double>(a * a + b * b))));
  const Real x = k.Value() * a, y = k.Value() * b;
  landing[0] = from[0] + (waypoint[0] < from[0] ? -1 : 1) * static_cast<int>(std::llrint(x.Value()));
  landing[1] = from[1] + (waypoint[1] < from[1] ? -1 : 1) * static_cast<int>(std::llrint(y.Value()));
}

// With our own table every route of one to three jumps ends exactly on its
// destination, each jump landing on the next jump point.
TEST(PlotMainRoute, RoutesWithOurTableLandOnTheDestination) {
  const std::string table = EncodeJumpTable(BuildJumpTable());
  uint32_t seed = 2024;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  };
  int routes = 0;
  while (routes < 300) {
    const int dx = next(2541) - 1270, dy = next(2541) - 1270;
    const double length = std::hypot(dx, dy);
    if (length < 230 || length > 1275) continue;
    const int16_t fromX = static_cast<int16_t>(1400 + next(200));
    const int16_t fromY = static_cast<int16_t>(1400 + next(200));
    StartMainWindow(fromX, fromY, static_cast<int16_t>(fromX + dx), static_cast<int16_t>(fromY + dy));
    UseTableFile(table);
    PlotMainRoute();
    ++routes;
    const int jumps = Course.JumpCount;
    ASSERT_GE(jumps, 1);
    ASSERT_LE(jumps, 3);
    int points[4][2], waypoints[3][2];
    for (int i = 0; i < jumps; ++i) {
      ASSERT_EQ(std::sscanf(WindowRow(8 + 2 * i).c_str() + 25, "%d Y= %d", &points[i][0],
                            &points[i][1]), 2);
      ASSERT_EQ(std::sscanf(WindowRow(9 + 2 * i).c_str() + 25, "%d Y= %d", &waypoints[i][0],
                            &waypoints[i][1]), 2);
    }
    points[jumps][0] = fromX + dx;
    points[jumps][1] = fromY + dy;
    for (int i = 0; i < jumps; ++i) {
      int landing[2];
      Land(points[i], waypoints[i], landing);
      ASSERT_EQ(landing[0], points[i + 1][0]) << "course " << dx << "," << dy << " jump " << i + 1;
      ASSERT_EQ(landing[1], points[i + 1][1]) << "course " << dx << "," << dy << " jump " << i + 1;
    }
  }
}

}  // namespace
