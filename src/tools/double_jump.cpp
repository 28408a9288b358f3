#include "tools/double_jump.h"

#include <cstdlib>

#include "console/console.h"
#include "console/end_signals.h"
#include "console/frames.h"
#include "navigation/course_offsets.h"
#include "navigation/navigation.h"
#include "services/report.h"
#include "services/report_entries.h"
#include "services/shell_state.h"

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
  const CourseState& c = Course;
  MirrorRoute m;
  m.FirstWaypointX = static_cast<int16_t>(route.SecondWaypointX - route.IntermediateX + c.LocationX);
  m.FirstWaypointY = static_cast<int16_t>(route.SecondWaypointY - route.IntermediateY + c.LocationY);
  m.IntermediateX = static_cast<int16_t>(c.DestinationX - route.I);
  m.IntermediateY = static_cast<int16_t>(c.DestinationY - route.J);
  m.SecondWaypointX = static_cast<int16_t>(
      std::abs(c.DestinationX - route.IntermediateX + route.FirstWaypointX));
  m.SecondWaypointY = static_cast<int16_t>(
      std::abs(c.DestinationY - route.IntermediateY + route.FirstWaypointY));
  return m;
}

// The progress cell of one candidate: columns 1-7, rows 2-7.
struct ProgressCell {
  int Column = 1, Row = 2;
  void Advance() {
    if (Column < 7) {
      ++Column;
    } else {
      Column = 1;
      ++Row;
    }
  }
};

}  // namespace

bool ScanDoubleJumpCandidates(DoubleJumpResult& route) {
  ProgressCell cell;
  for (int i = Course.ApexX - 6; i <= Course.ApexX - 1; ++i) {
    for (int j = Course.ApexY - 6; j <= Course.ApexY - 1; ++j) {
      EndOnPendingSignal();
      MoveCursor(cell.Column, cell.Row);
      // The 36th cell lies below the shaded block and gets no "+".
      if (cell.Row < 7) Write("+");
      MoveCursor(cell.Column, cell.Row);
      if (!FindExactWaypoint(static_cast<int16_t>(std::abs(i)), static_cast<int16_t>(std::abs(j)),
                             Course.LocationX, Course.LocationY, DirectionSign(i), DirectionSign(j))) {
        cell.Advance();
        continue;
      }
      route.I = static_cast<int16_t>(i);
      route.J = static_cast<int16_t>(j);
      route.FirstWaypointX = Course.WaypointX;
      route.FirstWaypointY = Course.WaypointY;
      WriteChar(FoundCell);
      cell.Advance();
      route.IntermediateX = static_cast<int16_t>(Course.LocationX + i);
      route.IntermediateY = static_cast<int16_t>(Course.LocationY + j);
      const int16_t ix = route.IntermediateX, iy = route.IntermediateY;
      const int16_t tx = ix > Course.DestinationX ? -1 : 1;
      const int16_t ty = iy > Course.DestinationY ? -1 : 1;
      if (FindExactWaypoint(static_cast<int16_t>(std::abs(Course.DestinationX - ix)),
                            static_cast<int16_t>(std::abs(Course.DestinationY - iy)), ix, iy, tx,
                            ty)) {
        route.SecondWaypointX = Course.WaypointX;
        route.SecondWaypointY = Course.WaypointY;
        return true;
      }
    }
  }
  return false;
}

namespace {

void WriteValueAt(int column, int row, long long value) {
  MoveCursor(column, row);
  WriteInt(value, 4);
}

void ShowRoutes(const DoubleJumpResult& route) {
  const MirrorRoute mirror = MirrorOf(route);
  WriteLn("         A double Jump is possible!    ");
  Write("       Current Location :  ");
  WriteInt(Course.LocationX, 4);
  Write(", ");
  WriteInt(Course.LocationY, 4);
  WriteLn();
  WriteLn(" 1st Way Point :     ,               ,    ");
  WriteLn(" 2nd Jump Point:     ,       OR      ,    ");
  WriteLn(" 2nd Way Point :     ,               ,    ");
  Write("       Final Destination:  ");
  WriteInt(Course.DestinationX, 4);
  Write(", ");
  WriteInt(Course.DestinationY, 4);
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

// a) is the mirror route (the right column), b) the found one (the left).
void ReportDoubleJump(const DoubleJumpResult& route) {
  const MirrorRoute m = MirrorOf(route);
  DoubleJumpEntry entry;
  entry.Location = {Course.LocationX, Course.LocationY};
  entry.Destination = {Course.DestinationX, Course.DestinationY};
  entry.Distance = Course.Distance;
  entry.Mirror = {{m.FirstWaypointX, m.FirstWaypointY},
                  {m.IntermediateX, m.IntermediateY},
                  {m.SecondWaypointX, m.SecondWaypointY}};
  entry.Found = {{route.FirstWaypointX, route.FirstWaypointY},
                 {route.IntermediateX, route.IntermediateY},
                 {route.SecondWaypointX, route.SecondWaypointY}};
  AppendReportEntry(EntryText(entry));
}

}  // namespace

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

void ComputeDoubleJump() {
  DrawWorkFrame();
  bool found = false;
  MeasureCourse();
  MeasureDistance();
  const Real distance = Course.Distance;
  // Searched from 1 up to and including 701 LY.
  if (!(distance > 701 || distance < 1)) {
    ShowScanningNotice();
    DoubleJumpApex();
    DoubleJumpResult route;
    found = ScanDoubleJumpCandidates(route);
    ClearWindow();
    if (found) {
      ShowRoutes(route);
      if (Shell.ReportEnabled) ReportDoubleJump(route);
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
