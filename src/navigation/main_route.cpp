// The main route: up to three jumps placed backwards from the destination so
// that the last one lands exactly on it, written into the main window.
#include "navigation/main_route.h"

#include "console/console.h"
#include "navigation/navigation.h"
#include "numbers/jump_rules.h"
#include "services/report.h"
#include "services/shell_state.h"

namespace {

constexpr int MaxJumps = 3;
constexpr char OutOfRangeText[] = "                 Out of Range!            ";
constexpr char RedBlanks[] = "                                          ";  // 42
static_assert(sizeof RedBlanks - 1 == 42);

// Jump points and waypoints of the route in flying order, kept only while
// the route is reported.
struct RouteLists {
  int16_t JumpPointX[MaxJumps], JumpPointY[MaxJumps];
  int16_t WaypointX[MaxJumps], WaypointY[MaxJumps];
};

// A four-column field of the main window: blanked, then the value.
void WriteRouteField(int column, int row, int16_t value) {
  MoveCursor(column, row);
  Write("    ");
  MoveCursor(column, row);
  WriteInt(value, 0);
}

}  // namespace

void PlotMainRoute() {
  MeasureCourse();
  LookupJumpVector();
  MeasureDistance();
  MoveCursor(14, 6);
  WriteReal(Course.Distance, 5, 1);
  Course.JumpCount = static_cast<int16_t>(JumpCount(Course.Distance));
  MoveCursor(45, 6);
  WriteInt(Course.JumpCount, 0);
  if (Course.JumpCount > MaxJumps) {
    // The blanks run on from the count into row 7 and wipe its label.
    SetTextColour(Red);
    Write(RedBlanks);
    MoveCursor(1, 14);
    Write(OutOfRangeText);
    SetTextColour(Yellow);
  } else {
    const int16_t savedX = Course.DestinationX;
    const int16_t savedY = Course.DestinationY;
    ReportMainRoute();
    // The destination now holds jump point 1 and the offsets are its.
    MeasureDistance();
    MoveCursor(33, 7);
    WriteReal(Course.Distance, 5, 1);
    Course.DestinationX = savedX;
    Course.DestinationY = savedY;
  }
  MoveCursor(32, 4);
}

void ReportMainRoute() {
  // Only routes of up to three jumps are placed (the route lists hold three);
  // PlotMainRoute never calls it for more.
  if (Course.JumpCount > MaxJumps) return;
  const bool reporting = Shell.ReportEnabled && Course.JumpCount > 0;
  RouteLists route{};
  if (reporting) {
    BeginReport();
    ReportWrite("*Position: (");
    ReportPoint(Course.LocationX, Course.LocationY, 4);
    ReportWrite(") Destination: (");
    ReportPoint(Course.DestinationX, Course.DestinationY, 4);
    ReportWrite(") Distance: ");
    ReportReal(Course.Distance, 4, 1);
    ReportWrite(" LY");
    ReportLn();
  }
  for (int i = Course.JumpCount; i >= 1; --i) {
    PlaceLastJump();
    WriteRouteField(27, 2 * i + 6, Course.JumpPointX);
    WriteRouteField(37, 2 * i + 6, Course.JumpPointY);
    WriteRouteField(27, 2 * i + 7, Course.WaypointX);
    WriteRouteField(37, 2 * i + 7, Course.WaypointY);
    if (Shell.ReportEnabled) {
      route.JumpPointX[i - 1] = Course.JumpPointX;
      route.JumpPointY[i - 1] = Course.JumpPointY;
      route.WaypointX[i - 1] = Course.WaypointX;
      route.WaypointY[i - 1] = Course.WaypointY;
    }
    // The earlier jump is placed with the vector of the leg that remains.
    Course.DestinationX = Course.JumpPointX;
    Course.DestinationY = Course.JumpPointY;
    MeasureCourse();
    LookupJumpVector();
  }
  if (reporting) {
    for (int i = 0; i < Course.JumpCount; ++i) {
      ReportWrite("  jump p.: (");
      ReportPoint(route.JumpPointX[i], route.JumpPointY[i], 4);
      ReportWrite(")   way point: (");
      ReportPoint(route.WaypointX[i], route.WaypointY[i], 4);
      ReportWrite(")");
      ReportLn();
    }
    ReportLn();
    EndReport();
  }
}
