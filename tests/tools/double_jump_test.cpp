// The double jump: range tests, the scanning notice and its progress cells,
// the scan order, the result screen with the found route and its mirror,
// the report entry and the key wait; and a property test that every route
// it shows is exact under the exact-landing search's model of a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "numbers/jump_rules.h"
#include "tools_fixture.h"
#include "tools/double_jump.h"
#include "support/course.h"

namespace {

constexpr char Shade = '\xB1';
constexpr char Square = '\xFE';

// A route as the result screen shows it: the left (found) and the right
// (mirror) column of rows 3 to 5.
struct ShownRoutes {
  int FirstWaypointX[2], FirstWaypointY[2];
  int IntermediateX[2], IntermediateY[2];
  int SecondWaypointX[2], SecondWaypointY[2];
};

int CellNumber(int column, int row) { return std::stoi(WorkCells(column, row, 4)); }

ShownRoutes ReadShownRoutes() {
  ShownRoutes r;
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 18 : 34, y = side == 0 ? 24 : 40;
    r.FirstWaypointX[side] = CellNumber(x, 3);
    r.FirstWaypointY[side] = CellNumber(y, 3);
    r.IntermediateX[side] = CellNumber(x, 4);
    r.IntermediateY[side] = CellNumber(y, 4);
    r.SecondWaypointX[side] = CellNumber(x, 5);
    r.SecondWaypointY[side] = CellNumber(y, 5);
  }
  return r;
}

// A 44-column row with `text` from column 1.
std::string Row44(const std::string& text) { return text + std::string(44 - text.size(), ' '); }

class DoubleJumpTest : public ToolsTest {
 protected:
  void RunDoubleJump(int lx, int ly, int dx, int dy, const std::string& keys = "\r") {
    Course.LocationX = static_cast<int16_t>(lx);
    Course.LocationY = static_cast<int16_t>(ly);
    Course.DestinationX = static_cast<int16_t>(dx);
    Course.DestinationY = static_cast<int16_t>(dy);
    StartMainPanel(keys);
    ComputeDoubleJump(Course, Context.Report);
  }
  // The notice and the scan alone, so the progress cells can be seen.
  bool ScanOnly(int lx, int ly, int dx, int dy, DoubleJumpResult& route) {
    Course.LocationX = static_cast<int16_t>(lx);
    Course.LocationY = static_cast<int16_t>(ly);
    Course.DestinationX = static_cast<int16_t>(dx);
    Course.DestinationY = static_cast<int16_t>(dy);
    StartMainPanel("");
    DrawWorkFrame();
    MeasureCourse(Course);
    MeasureDistance(Course);
    ShowScanningNotice();
    DoubleJumpApex(Course);
    return ScanDoubleJumpCandidates(Course, route);
  }
};

TEST_F(DoubleJumpTest, ScanningNotice) {
  StartMainPanel("");
  DrawWorkFrame();
  ShowScanningNotice();
  const std::string shade(7, Shade);
  EXPECT_EQ(WorkRow(1), Row44("              Cat's-Claw is scanning"));
  EXPECT_EQ(WorkRow(2), Row44(shade + "      for suitable intermediate"));
  EXPECT_EQ(WorkRow(3), Row44(shade + "             jump points."));
  EXPECT_EQ(WorkRow(4), Row44(shade + " "));
  EXPECT_EQ(WorkRow(5), Row44(shade + "            Please wait!"));
  EXPECT_EQ(WorkRow(6), Row44(shade));
  EXPECT_EQ(WorkRow(7), Row44(""));
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(DoubleJumpTest, RouteAlongXAndItsMirror) {
  Context.Report.Enabled = true;
  RunDoubleJump(1000, 1000, 1600, 1000);
  EXPECT_EQ(Course.ApexX, 303);
  EXPECT_EQ(Course.ApexY, -177);
  EXPECT_EQ(WorkRow(1), Row44("         A double Jump is possible!    "));
  EXPECT_EQ(WorkRow(2), Row44("       Current Location :  1000, 1000"));
  EXPECT_EQ(WorkRow(3), Row44(" 1st Way Point : 1062,  962      1045, 1027"));
  EXPECT_EQ(WorkRow(4), Row44(" 2nd Jump Point: 1297,  818  OR  1303, 1182"));
  EXPECT_EQ(WorkRow(5), Row44(" 2nd Way Point : 1342,  845      1365, 1144"));
  EXPECT_EQ(WorkRow(6), Row44("       Final Destination:  1600, 1000"));
  EXPECT_EQ(WorkRow(7), Row44("        Please press key to continue    "));
  EXPECT_EQ(Report(),
            "*Double jump from (1000;1000) to (1600;1000) Distance: 600.0 LY\r\n"
            "   a) 1st WP: (1045;1027) via (1303;1182) 2nd WP: (1365;1144)\r\n"
            "   b) 1st WP: (1062; 962) via (1297; 818) 2nd WP: (1342; 845)\r\n");
  // The coordinates are only read.
  EXPECT_EQ(Course.LocationX, 1000);
  EXPECT_EQ(Course.DestinationX, 1600);
}

TEST_F(DoubleJumpTest, DestinationBelowAndLeftMirrorsOnScreenAndInTheReport) {
  Context.Report.Enabled = true;
  RunDoubleJump(2000, 2000, 1500, 1600);
  const ShownRoutes r = ReadShownRoutes();
  EXPECT_EQ(r.IntermediateX[0], 1835);
  EXPECT_EQ(r.IntermediateY[0], 1689);
  EXPECT_EQ(r.FirstWaypointX[0], 1983);
  EXPECT_EQ(r.FirstWaypointY[0], 1968);
  EXPECT_EQ(r.SecondWaypointX[0], 1790);
  EXPECT_EQ(r.SecondWaypointY[0], 1677);
  EXPECT_EQ(WorkCells(34, 3, 10), "1955, 1988");
  EXPECT_EQ(WorkCells(34, 4, 10), "1665, 1911");
  EXPECT_EQ(WorkCells(34, 5, 10), "1648, 1879");
  EXPECT_EQ(Report(),
            "*Double jump from (2000;2000) to (1500;1600) Distance: 640.3 LY\r\n"
            "   a) 1st WP: (1955;1988) via (1665;1911) 2nd WP: (1648;1879)\r\n"
            "   b) 1st WP: (1983;1968) via (1835;1689) 2nd WP: (1790;1677)\r\n");
}

// The route depends only on the course's offsets; moved to Y = -200 the
// mirror's second waypoint would lie at Y = -56, and is shown and reported
// as its absolute value.
TEST_F(DoubleJumpTest, MirrorSecondWaypointIsTakenAsItsAbsoluteValue) {
  Context.Report.Enabled = true;
  RunDoubleJump(1000, -200, 1600, -200);
  EXPECT_EQ(WorkRow(3), Row44(" 1st Way Point : 1062, -238      1045, -173"));
  EXPECT_EQ(WorkRow(4), Row44(" 2nd Jump Point: 1297, -382  OR  1303,  -18"));
  EXPECT_EQ(WorkRow(5), Row44(" 2nd Way Point : 1342, -355      1365,   56"));
  EXPECT_EQ(Report(),
            "*Double jump from (1000;-200) to (1600;-200) Distance: 600.0 LY\r\n"
            "   a) 1st WP: (1045;-173) via (1303; -18) 2nd WP: (1365;  56)\r\n"
            "   b) 1st WP: (1062;-238) via (1297;-382) 2nd WP: (1342;-355)\r\n");
}

TEST_F(DoubleJumpTest, ProgressCellsOfAFoundRoute) {
  DoubleJumpResult route;
  ASSERT_TRUE(ScanOnly(1000, 1000, 1600, 1000, route));
  // The second candidate, (297, -182), is the first with two exact jumps;
  // the first candidate's first jump is exact too, its second is not.
  EXPECT_EQ(route.I, 297);
  EXPECT_EQ(route.J, -182);
  EXPECT_EQ(route.IntermediateX, 1297);
  EXPECT_EQ(route.IntermediateY, 818);
  EXPECT_EQ(WorkCells(1, 2, 7), std::string(2, Square) + std::string(5, Shade));
  for (int row = 3; row <= 6; ++row) EXPECT_EQ(WorkCells(1, row, 7), std::string(7, Shade));
  EXPECT_EQ(WorkCells(1, 7, 1), " ");
}

TEST_F(DoubleJumpTest, ProgressCellsOfAScanThatFindsNothing) {
  // A course of 476 LY without a double jump.
  DoubleJumpResult route;
  ASSERT_FALSE(ScanOnly(1000, 1000, 1322, 1351, route));
  // Every cell of the shaded block is marked, seven to a row; the 36th
  // candidate's cell (1, 7) gets no "+".
  for (int row = 2; row <= 6; ++row) {
    for (int column = 1; column <= 7; ++column) {
      const char cell = WorkCells(column, row, 1)[0];
      EXPECT_TRUE(cell == '+' || cell == Square) << column << "," << row;
    }
  }
  const char last = WorkCells(1, 7, 1)[0];
  EXPECT_TRUE(last == ' ' || last == Square);
  EXPECT_EQ(WorkCells(2, 7, 43), std::string(43, ' '));

  ResetState();
  Context.Report.Enabled = true;
  RunDoubleJump(1000, 1000, 1322, 1351);
  EXPECT_EQ(WorkRow(1), Row44("     Sorry, Cat's-Claw was not able to   "));
  EXPECT_EQ(WorkRow(2), Row44("    find a suitable intermediate point!  "));
  for (int row = 3; row <= 6; ++row) EXPECT_EQ(WorkRow(row), Row44(""));
  EXPECT_EQ(WorkRow(7), Row44("        Please press key to continue    "));
  EXPECT_EQ(Report(), "");
}

// Each candidate owns the cell (k mod 7 + 1, k div 7 + 2) in i-major order:
// "+" when its first jump is not exact, the square when it is, and the 36th
// cell, below the shaded block, blank or the square. The expected marks are
// worked out here from the first jump alone.
TEST_F(DoubleJumpTest, ProgressCellOfEveryCandidate) {
  const struct {
    int lx, ly, tx, ty;
    bool lastSquare;  // the 36th candidate's first jump is exact
  } courses[] = {{1000, 1000, 1322, 1351, false}, {2000, 2000, 1301, 1948, true}};
  for (const auto& c : courses) {
    SCOPED_TRACE(testing::Message() << "(" << c.lx << "," << c.ly << ") -> (" << c.tx << ","
                                    << c.ty << ")");
    ResetState();
    DoubleJumpResult route;
    ASSERT_FALSE(ScanOnly(c.lx, c.ly, c.tx, c.ty, route)) << "no route: every cell is marked";
    const int16_t apexX = Course.ApexX, apexY = Course.ApexY;
    int k = 0;
    for (int i = apexX - 6; i <= apexX - 1; ++i) {
      for (int j = apexY - 6; j <= apexY - 1; ++j, ++k) {
        const bool first = FindExactWaypoint(static_cast<int16_t>(std::abs(i)),
                                             static_cast<int16_t>(std::abs(j)), c.lx, c.ly,
                                             i < 0 ? -1 : 1, j < 0 ? -1 : 1)
                               .Found;
        const char unmarked = k < 35 ? '+' : ' ';
        EXPECT_EQ(WorkCells(k % 7 + 1, k / 7 + 2, 1)[0], first ? Square : unmarked)
            << "candidate " << k << " (" << i << "," << j << ")";
      }
    }
    EXPECT_EQ(WorkCells(1, 7, 1)[0], c.lastSquare ? Square : ' ');
    EXPECT_EQ(WorkCells(2, 7, 43), std::string(43, ' '));
  }
}

TEST_F(DoubleJumpTest, RangeLimits) {
  Context.Report.Enabled = true;
  // 701 LY is still searched.
  RunDoubleJump(1000, 1000, 1701, 1000);
  EXPECT_EQ(static_cast<long double>(Course.Distance), 701.0L);
  EXPECT_NE(WorkRow(1), Row44("         Destination out of range!   "));
  EXPECT_TRUE(WorkRow(1) == Row44("         A double Jump is possible!    ") ||
              WorkRow(1) == Row44("     Sorry, Cat's-Claw was not able to   "));

  // 702 LY is not: one message, the prompt, no scan, no report.
  ResetState();
  Context.Report.Enabled = true;
  RunDoubleJump(1000, 1000, 1702, 1000);
  EXPECT_EQ(WorkRow(1), Row44("         Destination out of range!   "));
  for (int row = 2; row <= 6; ++row) EXPECT_EQ(WorkRow(row), Row44(""));
  EXPECT_EQ(WorkRow(7), Row44("        Please press key to continue    "));
  EXPECT_EQ(Report(), "");
}

TEST_F(DoubleJumpTest, DestinationOnTheLocationOnlyWastesFuel) {
  Context.Report.Enabled = true;
  RunDoubleJump(1234, 2345, 1234, 2345);
  EXPECT_EQ(WorkRow(1), Row44("         This would be a waste of fuel! "));
  for (int row = 2; row <= 6; ++row) EXPECT_EQ(WorkRow(row), Row44("")) << "no scanning notice";
  EXPECT_EQ(WorkRow(7), Row44("        Please press key to continue    "));
  EXPECT_EQ(Report(), "");
}

TEST_F(DoubleJumpTest, TheDismissingKeyIsTakenWhole) {
  for (const std::string& key : {F(1), std::string("x"), ExtendedKey(ScanUp)}) {
    ResetState();
    RunDoubleJump(1000, 1000, 1000, 1000, key + "5");
    EXPECT_EQ(Script().Keys.size(), 1u);
    EXPECT_EQ(Script().Keys.front(), '5');
  }
  // Without a key the wait never returns (here: the script ends the run).
  ResetState();
  EXPECT_THROW(RunDoubleJump(1000, 1000, 1000, 1000, ""), ProgramEnded);
}

// The exact-landing search's own model of one jump: waypoint offset (a, b)
// gives n = round(sqrt(a^2 + b^2)), k = 350 / n stored, each product k x a,
// k x b stored, each rounded (ties to even).
struct Offset {
  int X, Y;
};
Offset ModelLanding(int a, int b) {
  const Real k = JumpFactor(RoundToInteger(std::sqrt(static_cast<long double>(a * a + b * b))));
  const Real lx = static_cast<long double>(k) * a;
  const Real ly = static_cast<long double>(k) * b;
  return {static_cast<int>(RoundToInteger(lx)), static_cast<int>(RoundToInteger(ly))};
}

::testing::AssertionResult JumpIsExact(int fromX, int fromY, int waypointX, int waypointY,
                                       int toX, int toY) {
  const Offset landing = ModelLanding(waypointX - fromX, waypointY - fromY);
  if (landing.X == toX - fromX && landing.Y == toY - fromY) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "from (" << fromX << "," << fromY << ") with waypoint (" << waypointX << ","
         << waypointY << ") lands at offset (" << landing.X << "," << landing.Y
         << "), not (" << toX - fromX << "," << toY - fromY << ")";
}

TEST_F(DoubleJumpTest, EveryShownRouteIsExactUnderTheSearchModel) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> coordinate(900, 2300);
  std::uniform_int_distribution<int> offset(-701, 701);
  int found = 0, courses = 0;
  while (courses < 300) {
    const int dx = offset(random), dy = offset(random);
    const int squared = dx * dx + dy * dy;
    if (squared < 1 || squared > 701 * 701) continue;
    ++courses;
    const int lx = coordinate(random), ly = coordinate(random);
    ResetState();
    RunDoubleJump(lx, ly, lx + dx, ly + dy);
    if (WorkRow(1) != Row44("         A double Jump is possible!    ")) {
      EXPECT_EQ(WorkRow(1), Row44("     Sorry, Cat's-Claw was not able to   "));
      continue;
    }
    ++found;
    const ShownRoutes r = ReadShownRoutes();
    const int tx = lx + dx, ty = ly + dy;
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(testing::Message() << "course (" << lx << "," << ly << ") -> (" << tx << ","
                                      << ty << ")" << (side ? " mirror" : " found"));
      EXPECT_TRUE(JumpIsExact(lx, ly, r.FirstWaypointX[side], r.FirstWaypointY[side],
                              r.IntermediateX[side], r.IntermediateY[side]));
      EXPECT_TRUE(JumpIsExact(r.IntermediateX[side], r.IntermediateY[side],
                              r.SecondWaypointX[side], r.SecondWaypointY[side], tx, ty));
    }
    // The mirror's intermediate point is the found one reflected.
    EXPECT_EQ(r.IntermediateX[1], lx + tx - r.IntermediateX[0]);
    EXPECT_EQ(r.IntermediateY[1], ly + ty - r.IntermediateY[0]);
  }
  // Most courses of this length have a double jump; the test must see many.
  EXPECT_GT(found, 100);
  RecordProperty("CoursesWithARoute", found);
}

}  // namespace
