#include "numbers/jump_rules.h"
#include "literal_search.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "screen/console.h"
#include "screen/frames.h"
#include "navigation/navigation.h"
#include "shell/course.h"
#include "search/enhanced_double_jump.h"
#include "search/result_pages.h"
#include "search/reverse_check.h"
#include "tools/double_jump.h"
#include "support/reference/rules_as_written.h"
#include "universe/planet_table.h"

// Counts scans since the last enhanced search began; the search resets it, a scan called on its
// own does not.
int LiteralScanCount = 0;
int LiteralRecordCount = 0;

namespace {

int16_t Abs16(int v) { return static_cast<int16_t>(v < 0 ? -v : v); }
// Zero counts as positive, so a leg along one axis still gets a usable sign of 1.
int16_t Sign16(int v) { return v < 0 ? -1 : 1; }

}  // namespace

// The exact-landing search of the jump rules written as references
// (tests/support/reference), working out every landing anew at each call;
// the waypoint it gives is left on the course, where the literal search
// reads it.
bool LiteralWaypoint(int16_t offsetX, int16_t offsetY, int16_t originX,
                     int16_t originY, int16_t signX, int16_t signY) {
  const ExactWaypoint w = reference::FindWaypointEveryLandingAnew(offsetX, offsetY, originX,
                                                                  originY, signX, signY);
  // Stored even when the search fails, so a caller may use the waypoint only after a true result.
  Course.WaypointX = w.X;
  Course.WaypointY = w.Y;
  return w.Found;
}

int16_t LiteralReachable[TargetListSize + 1];

void ScanReachablePlanetsLiteral(int16_t x, int16_t y) {
  ++LiteralScanCount;
  for (int e = 1; e <= TargetListSize; ++e) LiteralReachable[e] = 0;
  int count = 0;
  for (int k = 1; k <= PlanetCount; ++k) {
    const PlanetRecord& p = PlanetTable[k];
    Course.OffsetX = Abs16(p.X - x);
    Course.OffsetY = Abs16(p.Y - y);
    MeasureDistance(Course);
    int16_t sX = Sign16(p.X - x);
    int16_t sY = Sign16(p.Y - y);
    if (Course.Distance < 358 && Course.Distance > 342) {
      if (LiteralWaypoint(Course.OffsetX, Course.OffsetY, x, y, sX, sY)) {
        if (count < TargetListSize) LiteralReachable[++count] = static_cast<int16_t>(k);
        Write(" ");
        WriteInt(k, 3);
        Write(" ");
        Write(std::string_view(p.Name, PlanetNameLength));
        MoveCursor(20, CursorRow());
        Write(" (");
        WriteInt(p.X, 4);
        Write(",");
        WriteInt(p.Y, 4);
        Write(") ");
        Write(" (");
        WriteInt(Course.WaypointX, 4);
        Write(",");
        WriteInt(Course.WaypointY, 4);
        Write(") ");
        WriteLn();
      }
    }
  }
  WriteLn("...");
}

namespace {

// Storage reused by each search. LiteralList holds pointers into it, because the result pages take
// an array of pointers; only the first count entries belong to the latest search.
IntermediateRecord LiteralRecords[IntermediateListSize];
IntermediateRecord* LiteralList[IntermediateListSize];

bool IsDuplicate(int count) {
  for (int r = 0; r < count; ++r) {
    bool same = true;
    for (int e = 1; e <= TargetListSize && same; ++e)
      same = LiteralRecords[r].Targets[e] == LiteralReachable[e];
    if (same) return true;
  }
  return false;
}

void StoreRecord(int& count, int16_t px, int16_t py, int16_t wx, int16_t wy) {
  if (count >= IntermediateListSize) return;
  IntermediateRecord& r = LiteralRecords[count];
  r.PointX = px;
  r.PointY = py;
  r.ApproachX = wx;
  r.ApproachY = wy;
  for (int e = 1; e <= TargetListSize; ++e) r.Targets[e] = LiteralReachable[e];
  LiteralList[count] = &r;
  ++count;
}

void WriteLine44() { WriteLn(std::string(44, ' ')); }

}  // namespace

IntermediateRecord* const* LiteralResults() { return LiteralList; }

int SearchIntermediatePointsLiteral() {
  static const char* const Arrows[5] = {"", "<|>", "</>", "<->", "<\\>"};
  int arrow = 1;
  int count = 0;
  LiteralScanCount = 0;
  ClearWindow();
  WriteLn("             Enhanced Double-Jump  ");
  WriteLine44();
  WriteLn("   Looking for possible intermediate points  ");
  Write("      for a double jump from (");
  WriteInt(Course.LocationX, 4);
  Write(",");
  WriteInt(Course.LocationY, 4);
  WriteLn(")  ");
  Write("  to (");
  WriteInt(Course.DestinationX, 4);
  Write(",");
  WriteInt(Course.DestinationY, 4);
  WriteLn(") and for additional targets:");
  WriteLine44();
  MeasureCourse(Course);
  MeasureDistance(Course);
  if (Course.Distance > 731 || Course.Distance < 5) {
    LiteralRecordCount = 0;
    return -1;
  }
  DoubleJumpApex(Course);
  const int16_t lx = Course.LocationX, ly = Course.LocationY;
  const int16_t dx = Course.DestinationX, dy = Course.DestinationY;
  for (int i = Course.ApexX - 4; i <= Course.ApexX + 2; ++i) {
    for (int j = Course.ApexY - 4; j <= Course.ApexY + 2; ++j) {
      int restX = static_cast<int16_t>(dx - lx - i);
      int restY = static_cast<int16_t>(dy - ly - j);
      bool passed = LiteralWaypoint(Abs16(i), Abs16(j), 0, 0, 1, 1) &&
                    LiteralWaypoint(Abs16(restX), Abs16(restY), lx, ly, Sign16(restX), Sign16(restY));
      if (passed) {
        int16_t restWaypointX = Course.WaypointX, restWaypointY = Course.WaypointY;
        int16_t restPointX = static_cast<int16_t>(dx - i), restPointY = static_cast<int16_t>(dy - j);
        Write("WP-1 (");
        WriteInt(restWaypointX, 0);
        Write(",");
        WriteInt(restWaypointY, 0);
        Write(") ->(");
        WriteInt(restPointX, 0);
        Write(",");
        WriteInt(restPointY, 0);
        WriteLn("):");
        if (i != 0) {
          ScanReachablePlanetsLiteral(restPointX, restPointY);
          if (!IsDuplicate(count)) StoreRecord(count, restPointX, restPointY, restWaypointX, restWaypointY);
        }
        LiteralWaypoint(Abs16(i), Abs16(j), 0, 0, Sign16(i), Sign16(j));
        int a = Course.WaypointX, b = Course.WaypointY;
        int16_t candidateWaypointX = static_cast<int16_t>(lx + a);
        int16_t candidateWaypointY = static_cast<int16_t>(ly + b);
        Write("WP-2 (");
        WriteInt(candidateWaypointX, 0);
        Write(",");
        WriteInt(candidateWaypointY, 0);
        Write(") ->(");
        const reference::Point landing = reference::UnstoredLandingOf({0, 0}, {a, b});
        int16_t candidatePointX = static_cast<int16_t>(lx + landing.X);
        int16_t candidatePointY = static_cast<int16_t>(ly + landing.Y);
        WriteInt(candidatePointX, 0);
        Write(",");
        WriteInt(candidatePointY, 0);
        WriteLn("):");
        ScanReachablePlanetsLiteral(candidatePointX, candidatePointY);
        if (LiteralReachable[1] != 0 && !IsDuplicate(count))
          StoreRecord(count, candidatePointX, candidatePointY, candidateWaypointX,
                      candidateWaypointY);
      }
      int column = CursorColumn(), row = CursorRow();
      MoveCursor(44, 1);
      Write(Arrows[arrow]);
      arrow = arrow == 4 ? 1 : arrow + 1;
      MoveCursor(column, row);
    }
  }
  LiteralRecordCount = count;
  return count;
}

void EnhancedDoubleJumpLiteral() {
  const int count = SearchIntermediatePointsLiteral();
  // Zero records still go to the pages; only an out-of-range course skips them.
  if (count >= 0) ShowDoubleJumpPages(Course, LiteralList, count);
}

// Stops at the first pair of exact legs, then shows that route beside the one with its legs
// swapped. Unlike the enhanced search, it scans no planets.
void ComputeDoubleJumpLiteral() {
  DrawWorkFrame();
  bool found = false;
  MeasureCourse(Course);
  MeasureDistance(Course);
  const int16_t lx = Course.LocationX, ly = Course.LocationY;
  const int16_t dx = Course.DestinationX, dy = Course.DestinationY;
  const bool inRange = !(Course.Distance > 701 || Course.Distance < 1);
  int fi = 0, fj = 0;
  int16_t ix = 0, iy = 0, w1x = 0, w1y = 0, w2x = 0, w2y = 0;
  if (inRange) {
    ShowScanningNotice();
    int c = 1, r = 2;
    DoubleJumpApex(Course);
    for (int i = Course.ApexX - 6; i <= Course.ApexX - 1 && !found; ++i) {
      for (int j = Course.ApexY - 6; j <= Course.ApexY - 1; ++j) {
        MoveCursor(c, r);
        // The 36 candidates fill a grid 7 wide from row 2. The first 35 take rows 2 to 6, and the
        // last falls on row 7, where no plus sign is drawn.
        if (r < 7) Write("+");
        MoveCursor(c, r);
        bool first = LiteralWaypoint(Abs16(i), Abs16(j), lx, ly, Sign16(i), Sign16(j));
        if (!first) {
          if (c < 7) { ++c; } else { c = 1; ++r; }
          continue;
        }
        // Saved before the second leg's search overwrites it.
        w1x = Course.WaypointX;
        w1y = Course.WaypointY;
        MoveCursor(c, r);
        WriteChar(254);
        if (c < 7) { ++c; } else { c = 1; ++r; }
        ix = static_cast<int16_t>(lx + i);
        iy = static_cast<int16_t>(ly + j);
        int16_t tx = ix > dx ? -1 : 1, ty = iy > dy ? -1 : 1;
        if (LiteralWaypoint(Abs16(dx - ix), Abs16(dy - iy), ix, iy, tx, ty)) {
          w2x = Course.WaypointX;
          w2y = Course.WaypointY;
          fi = i;
          fj = j;
          found = true;
          // Leaves the inner loop only; the found test in the outer loop's condition ends the
          // search.
          break;
        }
      }
    }
    ClearWindow();
    if (found) {
      WriteLn("         A double Jump is possible!    ");
      Write("       Current Location :  ");
      WriteInt(lx, 4);
      Write(", ");
      WriteInt(ly, 4);
      WriteLn();
      WriteLn(" 1st Way Point :     ,               ,    ");
      WriteLn(" 2nd Jump Point:     ,       OR      ,    ");
      WriteLn(" 2nd Way Point :     ,               ,    ");
      Write("       Final Destination:  ");
      WriteInt(dx, 4);
      Write(", ");
      WriteInt(dy, 4);
      WriteLn();
      auto put = [](int column, int row, int value) {
        MoveCursor(column, row);
        WriteInt(static_cast<int16_t>(value), 4);
      };
      // Columns 18 and 24 hold the route found, 34 and 40 the swapped one. Each swapped waypoint
      // keeps its offset within its leg but starts from the other point: the second leg's moves to
      // the location, the first leg's to the new jump point. As ix is lx + fi, dx - ix + w1x
      // equals (dx - fi) + (w1x - lx).
      put(18, 3, w1x);
      put(24, 3, w1y);
      put(34, 3, w2x - ix + lx);
      put(40, 3, w2y - iy + ly);
      put(18, 4, ix);
      put(24, 4, iy);
      put(34, 4, dx - fi);
      put(40, 4, dy - fj);
      put(18, 5, w2x);
      put(24, 5, w2y);
      put(34, 5, std::abs(static_cast<int16_t>(dx - ix + w1x)));
      put(40, 5, std::abs(static_cast<int16_t>(dy - iy + w1y)));
    } else {
      WriteLn("     Sorry, Cat's-Claw was not able to   ");
      WriteLn("    find a suitable intermediate point!  ");
      WriteLn();
    }
  }
  if (Course.Distance > 701) WriteLn("         Destination out of range!   ");
  if (Course.Distance == 0) WriteLn("         This would be a waste of fuel! ");
  MoveCursor(1, 7);
  Write("        Please press key to continue    ");
  // Needs a queued key, which the benchmark supplies before each call.
  WaitForKey();
}
