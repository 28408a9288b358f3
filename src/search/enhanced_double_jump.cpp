// F6: tries the window of intermediate points around the double-jump apex,
// keeps every exact double jump whose intermediate point sees a set of
// planets not seen before, reports them and shows them page by page.
#include "search/enhanced_double_jump.h"

#include <memory>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/end_signals.h"
#include "navigation/course_offsets.h"
#include "navigation/navigation.h"
#include "numbers/jump_rules.h"
#include "search/point_text.h"
#include "search/result_pages.h"
#include "services/report.h"
#include "services/report_entries.h"
#include "services/shell_state.h"
#include "universe/planet_table.h"

namespace {

// Both lists are packed from entry 1, so they agree everywhere once they
// agree up to a common empty entry.
bool SameTargets(const IntermediateRecord& record) {
  for (int e = 1; e <= ReachableListSize; ++e) {
    if (record.Targets[e] != ReachableList[e]) return false;
    if (ReachableList[e] == 0) return true;
  }
  return true;
}

bool IsDuplicate(const IntermediateList& list) {
  for (int r = 0; r < list.Count; ++r)
    if (SameTargets(list.Records[r])) return true;
  return false;
}

// Appends (point, waypoint, ReachableList) unless its targets are already
// stored. The list has room for every result of the candidate window.
void StoreUnlessDuplicate(IntermediateList& list, int16_t px, int16_t py, int16_t wx,
                          int16_t wy) {
  if (IsDuplicate(list) || list.Count >= IntermediateListSize) return;
  IntermediateRecord& r = list.Records[list.Count];
  r.PointX = px;
  r.PointY = py;
  r.ApproachX = wx;
  r.ApproachY = wy;
  for (int e = 1; e <= ReachableListSize; ++e) r.Targets[e] = ReachableList[e];
  list.Entries[list.Count] = &r;
  ++list.Count;
}

void WriteNotice() {
  ClearWindow();
  WriteLn("             Enhanced Double-Jump  ");
  WriteLn(std::string(44, ' '));
  WriteLn("   Looking for possible intermediate points  ");
  Write("      for a double jump from (");
  WritePoint(Course.LocationX, Course.LocationY, 4, ',');
  WriteLn(")  ");
  Write("  to (");
  WritePoint(Course.DestinationX, Course.DestinationY, 4, ',');
  WriteLn(") and for additional targets:");
  WriteLn(std::string(44, ' '));
}

// Each record's targets with the waypoint from its intermediate point.
EnhancedSearchEntry SearchReportEntry(const IntermediateList& list) {
  EnhancedSearchEntry entry;
  entry.Location = {Course.LocationX, Course.LocationY};
  entry.Destination = {Course.DestinationX, Course.DestinationY};
  for (int r = 0; r < list.Count; ++r) {
    const IntermediateRecord& rec = list.Records[r];
    IntermediatePointEntry point;
    point.Location = entry.Location;
    point.Destination = entry.Destination;
    point.Approach = {rec.ApproachX, rec.ApproachY};
    point.Point = {rec.PointX, rec.PointY};
    for (int e = 1; e <= ReachableListSize; ++e) {
      const int k = rec.Targets[e];
      if (k == 0) break;
      const PlanetRecord& p = PlanetTable[k];
      const int16_t dx = SignedDifference(p.X, rec.PointX);
      const int16_t dy = SignedDifference(p.Y, rec.PointY);
      Course.OffsetX = AbsoluteOffset(dx);
      Course.OffsetY = AbsoluteOffset(dy);
      FindExactWaypoint(Course.OffsetX, Course.OffsetY, rec.PointX, rec.PointY,
                        DirectionSign(dx), DirectionSign(dy));
      point.Targets.push_back({k, std::string(p.Name, PlanetNameLength),
                               {Course.WaypointX, Course.WaypointY}});
    }
    entry.Points.push_back(std::move(point));
  }
  return entry;
}

void WriteRouteLine(std::string_view head, int wx, int wy, int px, int py) {
  Write(head);
  WritePoint(wx, wy, 0, ',');
  Write(") ->(");
  WritePoint(px, py, 0, ',');
  WriteLn("):");
}

// The progress arrow in the window's top row; the cursor stays where it was.
void TurnArrow(int& state) {
  static const char* const Arrows[] = {"<|>", "</>", "<->", "<\\>"};
  const int column = CursorColumn();
  const int row = CursorRow();
  MoveCursor(44, 1);
  Write(Arrows[state - 1]);
  state = state == 4 ? 1 : state + 1;
  MoveCursor(column, row);
}

// One candidate offset (i, j) of the intermediate point: a double jump made
// of a jump by (i, j) and a jump by the rest of the course, in either order.
void TryCandidate(IntermediateList& list, int16_t i, int16_t j) {
  const int16_t lx = Course.LocationX, ly = Course.LocationY;
  const int16_t dx = Course.DestinationX, dy = Course.DestinationY;
  // The rest of the course once (i, j) is flown.
  const int16_t restX = static_cast<int16_t>(dx - lx - i);
  const int16_t restY = static_cast<int16_t>(dy - ly - j);

  // Both jumps must land exactly: the jump by (i, j), and the jump by the
  // rest from the location, whose waypoint is the rest-first route's.
  const bool candidateLands = FindExactWaypoint(AbsoluteOffset(i), AbsoluteOffset(j), 0, 0, 1, 1);
  const bool restLands = FindExactWaypoint(AbsoluteOffset(restX), AbsoluteOffset(restY), lx, ly,
                                           DirectionSign(restX), DirectionSign(restY));
  if (!candidateLands || !restLands) return;

  // Rest-first route: by the rest to the point (i, j) short of the
  // destination, then by (i, j) onto it.
  const int16_t restWaypointX = Course.WaypointX, restWaypointY = Course.WaypointY;
  const int16_t restPointX = static_cast<int16_t>(dx - i), restPointY = static_cast<int16_t>(dy - j);
  WriteRouteLine("WP-1 (", restWaypointX, restWaypointY, restPointX, restPointY);
  if (i != 0) {
    ScanReachablePlanets(restPointX, restPointY);
    StoreUnlessDuplicate(list, restPointX, restPointY, restWaypointX, restWaypointY);
  }

  // Candidate-first route: by (i, j) from the location, then by the rest.
  // Its intermediate point is where the jump through its waypoint really
  // lands (the landing step rounds the unstored products).
  FindExactWaypoint(AbsoluteOffset(i), AbsoluteOffset(j), 0, 0, DirectionSign(i),
                    DirectionSign(j));
  const int a = Course.WaypointX, b = Course.WaypointY;
  const int16_t candidateWaypointX = static_cast<int16_t>(lx + a);
  const int16_t candidateWaypointY = static_cast<int16_t>(ly + b);
  Write("WP-2 (");
  WritePoint(candidateWaypointX, candidateWaypointY, 0, ',');
  Write(") ->(");
  const Real f = JumpFactorForOffset(a, b);
  const int16_t candidatePointX = static_cast<int16_t>(lx + LandingStep(f, a));
  const int16_t candidatePointY = static_cast<int16_t>(ly + LandingStep(f, b));
  WritePoint(candidatePointX, candidatePointY, 0, ',');
  WriteLn("):");
  ScanReachablePlanets(candidatePointX, candidatePointY);
  if (ReachableList[1] != 0)
    StoreUnlessDuplicate(list, candidatePointX, candidatePointY, candidateWaypointX,
                         candidateWaypointY);
}

}  // namespace

bool SearchIntermediatePoints(IntermediateList& list) {
  int arrow = 1;
  WriteNotice();
  MeasureCourse();
  MeasureDistance();
  if (Course.Distance > LongestSearchedCourse || Course.Distance < ShortestSearchedCourse) return false;
  DoubleJumpApex();

  // The report is opened before the search, so that a report that cannot
  // take the entry ends the tool before it searches.
  if (Shell.ReportEnabled) BeginReport();
  const int apexX = Course.ApexX, apexY = Course.ApexY;
  // The window runs from 4 below the apex to 2 above it on each axis.
  static_assert(CandidateWindowSide == 4 + 1 + 2);
  for (int i = apexX - 4; i <= apexX + 2; ++i) {
    for (int j = apexY - 4; j <= apexY + 2; ++j) {
      EndOnPendingSignal();
      TryCandidate(list, static_cast<int16_t>(i), static_cast<int16_t>(j));
      TurnArrow(arrow);
    }
  }
  if (Shell.ReportEnabled) {
    ReportWrite(EntryText(SearchReportEntry(list)));
    EndReport();
  }
  return true;
}

void EnhancedDoubleJump() {
  // The whole result list is one allocation, taken here and released in one
  // step when the tool returns.
  auto list = std::make_unique<IntermediateList>();
  if (!SearchIntermediatePoints(*list)) {
    ShowCourseOutsideSearch();
    return;
  }
  if (list->Count == 0) {
    ShowNothingFound();
    return;
  }
  ShowDoubleJumpPages(list->Entries, list->Count);
}
