// The main route as navigation plans it, and its report entry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "screen/console.h"
#include "lib/jump_table.h"
#include "navigation/main_route.h"
#include "navigation/navigation.h"
#include "services/report.h"
#include "support/tool_context.h"
#include "support/main_window_fixture.h"
#include "support/navigation_fixtures.h"
#include "support/reference/rules_as_written.h"
#include "support/run_program.h"
#include "support/screen_text.h"
#include "support/script_backend.h"
#include "support/course.h"

namespace {

// Jumps are worked out from the destination backwards: 300 + 350 = 650 for the last, 650 + 350 =
// 1000 for the one before, yet they are stored first to last. The first jump point is the location
// itself, so the first leg is 0.
TEST(PlanMainRoute, PlacesTheJumpsInFlyingOrder) {
  StartMainWindow(1000, 1000, 1000, 300);
  const MainRoute route = PlanMainRoute(Course);
  EXPECT_EQ(route.Distance.Value(), 700);
  EXPECT_EQ(route.JumpCount, 2);
  EXPECT_TRUE(route.InRange());
  EXPECT_EQ(route.Jumps[0].JumpPointY, 1000);
  EXPECT_EQ(route.Jumps[0].WaypointY, 950);
  EXPECT_EQ(route.Jumps[1].JumpPointY, 650);
  EXPECT_EQ(route.Jumps[1].WaypointY, 600);
  EXPECT_EQ(route.FirstLegDistance.Value(), 0);
  // Placing the earlier jumps means aiming at later jump points, so the caller's destination has
  // to be put back at the end.
  EXPECT_EQ(Course.DestinationY, 300) << "the destination is restored";
}

// Although the destination is restored, the measured fields stay those of the leg from the
// location to the first jump point: 1500 - 350 = 1150, which is 150 away from 1000.
TEST(PlanMainRoute, LeavesTheCourseOfTheLegToJumpPoint1) {
  StartMainWindow(1000, 1000, 1000, 1500);
  PlanMainRoute(Course);
  EXPECT_EQ(Course.OffsetX, 0);
  EXPECT_EQ(Course.OffsetY, 150);
  EXPECT_EQ(Course.Distance.Value(), 150);
  EXPECT_EQ(Course.JumpPointX, 1000);
  EXPECT_EQ(Course.JumpPointY, 1150);
  EXPECT_EQ(Course.WaypointY, 1200);
}

TEST(PlanMainRoute, PlacesNothingForMoreThanThreeJumps) {
  StartMainWindow(1000, 1000, 1000, 2300);
  const MainRoute route = PlanMainRoute(Course);
  EXPECT_EQ(route.JumpCount, 4);
  EXPECT_FALSE(route.InRange());
  EXPECT_EQ(route.Distance.Value(), 1300);
  for (const RouteJump& jump : route.Jumps) EXPECT_EQ(jump.JumpPointY, 0);
  // Rows 8 to 13 still show their bare labels, so no jump was written to the window either.
  for (int i = 2; i < 8; ++i) EXPECT_EQ(WindowRow(6 + i), std::string(RouteLabels[i]).substr(0, 35));
  EXPECT_EQ(Course.DestinationY, 2300);
}

std::string ReportOf(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY) {
  StartMainWindow(fromX, fromY, toX, toY);
  static const std::string folder = MakeTempFolder();
  ReportFilePath = folder + "/Catsclaw.txt";
  WriteFile(ReportFilePath, "");
  Context.Report.Enabled = true;
  if (const auto entry = MainRouteReportEntry(PlanMainRoute(Course)))
    AppendReportEntry(EntryText(*entry));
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
  // Three jumps cover 1050 LY but the course is only 1000, so the first jump point, 1000 + 3 * 350
  // = 2050, lies 50 LY behind the position.
  EXPECT_EQ(ReportOf(2000, 1000, 1000, 1000),
            "*Position: (2000;1000) Destination: (1000;1000) Distance: 1000.0 LY\r\n"
            "  jump p.: (2050;1000)   way point: (2029;1000)\r\n"
            "  jump p.: (1700;1000)   way point: (1679;1000)\r\n"
            "  jump p.: (1350;1000)   way point: (1329;1000)\r\n"
            "\r\n");
  EXPECT_EQ(ReportOf(0, 0, 3, 4), "") << "no jumps: nothing reported";
  EXPECT_EQ(ReportOf(1000, 1000, 1000, 2300), "") << "out of range: nothing reported";
}

// With our own table every route of one to three jumps ends exactly on its
// destination, each jump landing on the next jump point.
TEST(PlanMainRoute, RoutesWithOurTableLandOnTheDestination) {
  const std::string table = EncodeJumpTable(BuildJumpTable());
  // A fixed seed gives the same courses on every run, so a failure can be repeated. The unsigned
  // arithmetic wraps harmlessly, and the shift drops the low bits, which repeat in short cycles.
  uint32_t seed = 2024;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  };
  int routes = 0;
  while (routes < 300) {
    const int dx = next(2541) - 1270, dy = next(2541) - 1270;
    const double length = std::hypot(dx, dy);
    // Keeps the jump count between 1 and 3: the count turns to 1 just above 227.5 LY and would
    // turn to 4 just above 1277.5. Rejected courses do not count towards the 300.
    if (length < 230 || length > 1275) continue;
    // Starts of 1400 to 1599 with offsets up to 1270 keep every destination between 130 and 2869,
    // clear of negative coordinates.
    const int16_t fromX = static_cast<int16_t>(1400 + next(200));
    const int16_t fromY = static_cast<int16_t>(1400 + next(200));
    StartMainWindow(fromX, fromY, static_cast<int16_t>(fromX + dx), static_cast<int16_t>(fromY + dy));
    // Follows StartMainWindow so that the plan reads our table, whatever the start set up.
    UseTableFile(table);
    const MainRoute route = PlanMainRoute(Course);
    ++routes;
    const int jumps = route.JumpCount;
    // ASSERT, not EXPECT: the count indexes the fixed arrays below, so a wrong one must end the
    // test first.
    ASSERT_GE(jumps, 1);
    ASSERT_LE(jumps, 3);
    int points[4][2], waypoints[3][2];
    for (int i = 0; i < jumps; ++i) {
      points[i][0] = route.Jumps[i].JumpPointX;
      points[i][1] = route.Jumps[i].JumpPointY;
      waypoints[i][0] = route.Jumps[i].WaypointX;
      waypoints[i][1] = route.Jumps[i].WaypointY;
    }
    // The destination closes the list as one more point, so the loop below checks the last jump
    // just like the others.
    points[jumps][0] = fromX + dx;
    points[jumps][1] = fromY + dy;
    for (int i = 0; i < jumps; ++i) {
      const reference::Point landing = reference::LandingOf(
          {points[i][0], points[i][1]}, {waypoints[i][0], waypoints[i][1]});
      ASSERT_EQ(landing.X, points[i + 1][0]) << "course " << dx << "," << dy << " jump " << i + 1;
      ASSERT_EQ(landing.Y, points[i + 1][1]) << "course " << dx << "," << dy << " jump " << i + 1;
    }
  }
}

}  // namespace
