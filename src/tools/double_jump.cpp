#include "tools/double_jump.h"

#include <cstdlib>

#include "screen/console.h"
#include "os/platform.h"
#include "screen/frames.h"
#include "navigation/course_offsets.h"
#include "services/report.h"

namespace {

constexpr uint8_t ShadeCell = 177;
constexpr uint8_t FoundCell = 254;

// The same two jumps flown in the other order.
struct MirrorRoute {
  int16_t FirstWaypointX, FirstWaypointY;
  int16_t IntermediateX, IntermediateY;
  int16_t SecondWaypointX, SecondWaypointY;
};

MirrorRoute MirrorOf(const DoubleJumpResult& route) {
  MirrorRoute m;
  m.FirstWaypointX =
      static_cast<int16_t>(route.SecondWaypointX - route.IntermediateX + route.LocationX);
  m.FirstWaypointY =
      static_cast<int16_t>(route.SecondWaypointY - route.IntermediateY + route.LocationY);
  m.IntermediateX = static_cast<int16_t>(route.DestinationX - route.I);
  m.IntermediateY = static_cast<int16_t>(route.DestinationY - route.J);
  m.SecondWaypointX = static_cast<int16_t>(
      std::abs(route.DestinationX - route.IntermediateX + route.FirstWaypointX));
  m.SecondWaypointY = static_cast<int16_t>(
      std::abs(route.DestinationY - route.IntermediateY + route.FirstWaypointY));
  return m;
}

// The progress cell of candidate k: columns 1-7, rows 2-7.
int CellColumn(int k) { return 1 + k % 7; }
// Candidate 8 gets column 2, row 3; candidate 35, the last, gets column 1, row 7.
int CellRow(int k) { return 2 + k / 7; }

}  // namespace

bool FindDoubleJump(const CourseState& course, DoubleJumpResult& route,
                    const DoubleJumpProgress& progress) {
  route.LocationX = course.LocationX;
  route.LocationY = course.LocationY;
  route.DestinationX = course.DestinationX;
  route.DestinationY = course.DestinationY;
  route.Distance = course.Distance;
  int k = 0;
  // With ApexX 40 this tries 34 to 39; the apex itself is left out. Near zero the range can cross
  // it: ApexX 3 gives -3 to 2, which is why size and sign are passed separately below.
  for (int i = course.ApexX - 6; i <= course.ApexX - 1; ++i) {
    for (int j = course.ApexY - 6; j <= course.ApexY - 1; ++j, ++k) {
      // Inside the inner loop, so that a pending signal waits for one candidate at most and not
      // for the whole scan.
      EndOnPendingSignal();
      progress.Trying(k);
      const ExactWaypoint first =
          FindExactWaypoint(static_cast<int16_t>(std::abs(i)), static_cast<int16_t>(std::abs(j)),
                            course.LocationX, course.LocationY, DirectionSign(i), DirectionSign(j));
      // Stored before the Found test, because the caller copies this waypoint to the course even
      // when no route is found.
      route.LastSearchedX = first.X;
      route.LastSearchedY = first.Y;
      if (!first.Found) continue;
      // From here on the route is filled in before the second jump is known to land. After a false
      // return these members can hold a rejected candidate, so they are valid only with true.
      route.I = static_cast<int16_t>(i);
      route.J = static_cast<int16_t>(j);
      route.FirstWaypointX = first.X;
      route.FirstWaypointY = first.Y;
      progress.FirstJumpLands(k);
      route.IntermediateX = static_cast<int16_t>(course.LocationX + i);
      route.IntermediateY = static_cast<int16_t>(course.LocationY + j);
      const int16_t ix = route.IntermediateX, iy = route.IntermediateY;
      // The search takes a size and a direction per axis: from 130 to a destination at 100 it gets
      // 30 and -1. Equal coordinates give 0 and 1.
      const int16_t tx = ix > course.DestinationX ? -1 : 1;
      const int16_t ty = iy > course.DestinationY ? -1 : 1;
      const ExactWaypoint second =
          FindExactWaypoint(static_cast<int16_t>(std::abs(course.DestinationX - ix)),
                            static_cast<int16_t>(std::abs(course.DestinationY - iy)), ix, iy, tx, ty);
      route.LastSearchedX = second.X;
      route.LastSearchedY = second.Y;
      if (second.Found) {
        route.SecondWaypointX = second.X;
        route.SecondWaypointY = second.Y;
        return true;
      }
    }
  }
  return false;
}

bool ScanDoubleJumpCandidates(const CourseState& course, DoubleJumpResult& route) {
  DoubleJumpProgress cells;
  cells.Trying = [](int k) {
    MoveCursor(CellColumn(k), CellRow(k));
    // The 36th cell lies below the shaded block and gets no "+".
    if (CellRow(k) < 7) Write("+");
    // Writing the "+" moved the cursor on; it goes back so that FirstJumpLands, which sets no
    // position itself, overwrites this same cell.
    MoveCursor(CellColumn(k), CellRow(k));
  };
  cells.FirstJumpLands = [](int) { WriteChar(FoundCell); };
  return FindDoubleJump(course, route, cells);
}

DoubleJumpEntry DoubleJumpReportEntry(const DoubleJumpResult& route) {
  const MirrorRoute m = MirrorOf(route);
  DoubleJumpEntry entry;
  entry.Location = {route.LocationX, route.LocationY};
  entry.Destination = {route.DestinationX, route.DestinationY};
  entry.Distance = route.Distance;
  entry.Mirror = {{m.FirstWaypointX, m.FirstWaypointY},
                  {m.IntermediateX, m.IntermediateY},
                  {m.SecondWaypointX, m.SecondWaypointY}};
  entry.Found = {{route.FirstWaypointX, route.FirstWaypointY},
                 {route.IntermediateX, route.IntermediateY},
                 {route.SecondWaypointX, route.SecondWaypointY}};
  return entry;
}

namespace {

void WriteValueAt(int column, int row, long long value) {
  MoveCursor(column, row);
  WriteInt(value, 4);
}

// Expects a cleared window with the cursor at its start. The labels fill rows 1 to 6 first, then
// the numbers go into the gaps of rows 3 to 5: a value at column 18 ends at 21, just before the
// comma.
void ShowRoutes(const DoubleJumpResult& route) {
  const MirrorRoute mirror = MirrorOf(route);
  WriteLn("         A double Jump is possible!    ");
  Write("       Current Location :  ");
  WriteInt(route.LocationX, 4);
  Write(", ");
  WriteInt(route.LocationY, 4);
  WriteLn();
  WriteLn(" 1st Way Point :     ,               ,    ");
  WriteLn(" 2nd Jump Point:     ,       OR      ,    ");
  WriteLn(" 2nd Way Point :     ,               ,    ");
  Write("       Final Destination:  ");
  WriteInt(route.DestinationX, 4);
  Write(", ");
  WriteInt(route.DestinationY, 4);
  WriteLn();
  WriteValueAt(18, 3, route.FirstWaypointX);
  WriteValueAt(24, 3, route.FirstWaypointY);
  WriteValueAt(18, 4, route.IntermediateX);
  WriteValueAt(24, 4, route.IntermediateY);
  WriteValueAt(18, 5, route.SecondWaypointX);
  WriteValueAt(24, 5, route.SecondWaypointY);
  WriteValueAt(34, 3, mirror.FirstWaypointX);
  WriteValueAt(40, 3, mirror.FirstWaypointY);
  WriteValueAt(34, 4, mirror.IntermediateX);
  WriteValueAt(40, 4, mirror.IntermediateY);
  WriteValueAt(34, 5, mirror.SecondWaypointX);
  WriteValueAt(40, 5, mirror.SecondWaypointY);
}

}  // namespace

// The first line takes row 1, so the five shaded strips form a block of 35 cells on rows 2 to 6,
// where the scan then marks its candidates. Changing the number of lines here would move the block
// away from CellRow.
void ShowScanningNotice() {
  auto shade = [] {
    for (int i = 0; i < 7; ++i) WriteChar(ShadeCell);
  };
  WriteLn("              Cat's-Claw is scanning");
  shade();
  WriteLn("      for suitable intermediate");
  shade();
  WriteLn("             jump points.");
  shade();
  WriteLn(" ");
  shade();
  WriteLn("            Please wait!");
  shade();
  WriteLn();
  MoveCursor(1, 2);
}

void ComputeDoubleJump(CourseState& course, const ReportTarget& report) {
  DrawWorkFrame();
  bool found = false;
  MeasureCourse(course);
  MeasureDistance(course);
  const Real distance = course.Distance;
  // Searched from 1 up to and including 701 LY.
  if (!(distance > 701 || distance < 1)) {
    ShowScanningNotice();
    DoubleJumpApex(course);
    DoubleJumpResult route;
    found = ScanDoubleJumpCandidates(course, route);
    course.WaypointX = route.LastSearchedX;
    course.WaypointY = route.LastSearchedY;
    ClearWindow();
    if (found) {
      ShowRoutes(route);
      report.Append(EntryText(DoubleJumpReportEntry(route)));
    } else {
      WriteLn("     Sorry, Cat's-Claw was not able to   ");
      WriteLn("    find a suitable intermediate point!  ");
      WriteLn();
    }
  }
  if (distance > 701) WriteLn("         Destination out of range!   ");
  if (distance == 0) WriteLn("         This would be a waste of fuel! ");
  MoveCursor(1, 7);
  Write("        Please press key to continue    ");
  WaitForKey();
}
