// F6: tries the window of intermediate points around the double-jump apex,
// keeps every exact double jump whose intermediate point sees a set of
// planets not seen before, reports them and shows them page by page.
#include "search/enhanced_double_jump.h"

#include <memory>
#include <string>
#include <string_view>

#include "screen/console.h"
#include "os/platform.h"
#include "navigation/course_offsets.h"
#include "navigation/navigation.h"
#include "numbers/jump_rules.h"
#include "search/point_text.h"
#include "search/result_pages.h"
#include "services/report.h"
#include "services/report_entries.h"
#include "universe/planet_table.h"

namespace {

// The id of the scan's planet at entry e of a record's target list (packed
// from entry 1), 0 past its last.
int16_t TargetAt(const std::vector<ReachablePlanet>& planets, int e) {
  return e <= static_cast<int>(planets.size()) ? planets[e - 1].Id : int16_t{0};
}

// Both lists are packed from entry 1, so they agree everywhere once they
// agree up to a common empty entry.
bool SameTargets(const IntermediateRecord& record, const std::vector<ReachablePlanet>& planets) {
  for (int e = 1; e <= TargetListSize; ++e) {
    if (record.Targets[e] != TargetAt(planets, e)) return false;
    if (TargetAt(planets, e) == 0) return true;
  }
  return true;
}

bool IsDuplicate(const IntermediateList& list, const std::vector<ReachablePlanet>& planets) {
  for (int r = 0; r < list.Count; ++r)
    if (SameTargets(list.Records[r], planets)) return true;
  return false;
}

// Appends (point, waypoint, the scan's planets with their waypoints)
// unless its targets are already stored. The list has room for every result
// of the candidate window.
void StoreUnlessDuplicate(IntermediateList& list, int16_t px, int16_t py, int16_t wx, int16_t wy,
                          const std::vector<ReachablePlanet>& planets) {
  if (IsDuplicate(list, planets) || list.Count >= IntermediateListSize) return;
  IntermediateRecord& r = list.Records[list.Count];
  r.PointX = px;
  r.PointY = py;
  r.ApproachX = wx;
  r.ApproachY = wy;
  for (int e = 1; e <= TargetListSize; ++e) r.Targets[e] = TargetAt(planets, e);
  for (size_t e = 0; e < planets.size() && e < TargetListSize; ++e) {
    r.TargetWaypointX[e + 1] = planets[e].WaypointX;
    r.TargetWaypointY[e + 1] = planets[e].WaypointY;
  }
  list.Entries[list.Count] = &r;
  ++list.Count;
}

void WriteNotice(const CourseState& course) {
  ClearWindow();
  WriteLn("             Enhanced Double-Jump  ");
  WriteLn(std::string(44, ' '));
  WriteLn("   Looking for possible intermediate points  ");
  Write("      for a double jump from (");
  WritePoint(course.LocationX, course.LocationY, 4, ',');
  WriteLn(")  ");
  Write("  to (");
  WritePoint(course.DestinationX, course.DestinationY, 4, ',');
  WriteLn(") and for additional targets:");
  WriteLn(std::string(44, ' '));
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
void TryCandidate(CourseState& course, IntermediateList& list, int16_t i, int16_t j,
                  const IntermediateSearchWatcher& watch) {
  const int16_t lx = course.LocationX, ly = course.LocationY;
  const int16_t dx = course.DestinationX, dy = course.DestinationY;
  // The rest of the course once (i, j) is flown.
  const int16_t restX = static_cast<int16_t>(dx - lx - i);
  const int16_t restY = static_cast<int16_t>(dy - ly - j);
  auto scan = [&](int16_t x, int16_t y) {
    std::vector<ReachablePlanet> planets = FindReachablePlanets(course, x, y, watch.PlanetFound);
    watch.PlanetsEnd();
    return planets;
  };

  // Both jumps must land exactly: the jump by (i, j), and the jump by the
  // rest from the location, whose waypoint is the rest-first route's.
  const bool candidateLands =
      FindExactWaypoint(AbsoluteOffset(i), AbsoluteOffset(j), 0, 0, 1, 1).Found;
  const ExactWaypoint rest = FindExactWaypoint(AbsoluteOffset(restX), AbsoluteOffset(restY), lx,
                                               ly, DirectionSign(restX), DirectionSign(restY));
  course.WaypointX = rest.X;
  course.WaypointY = rest.Y;
  if (!candidateLands || !rest.Found) return;

  // Rest-first route: by the rest to the point (i, j) short of the
  // destination, then by (i, j) onto it.
  const int16_t restPointX = static_cast<int16_t>(dx - i), restPointY = static_cast<int16_t>(dy - j);
  watch.RestFirstRoute(rest.X, rest.Y, restPointX, restPointY);
  if (i != 0) {
    const std::vector<ReachablePlanet> planets = scan(restPointX, restPointY);
    StoreUnlessDuplicate(list, restPointX, restPointY, rest.X, rest.Y, planets);
  }

  // Candidate-first route: by (i, j) from the location, then by the rest.
  // Its intermediate point is where the jump through its waypoint really
  // lands (the landing step rounds the unstored products).
  const ExactWaypoint candidate =
      FindExactWaypoint(AbsoluteOffset(i), AbsoluteOffset(j), 0, 0, DirectionSign(i),
                        DirectionSign(j));
  course.WaypointX = candidate.X;
  course.WaypointY = candidate.Y;
  const int a = candidate.X, b = candidate.Y;
  const int16_t candidateWaypointX = static_cast<int16_t>(lx + a);
  const int16_t candidateWaypointY = static_cast<int16_t>(ly + b);
  const Real f = JumpFactorForOffset(a, b);
  const int16_t candidatePointX = static_cast<int16_t>(lx + LandingStep(f, a));
  const int16_t candidatePointY = static_cast<int16_t>(ly + LandingStep(f, b));
  watch.CandidateFirstRoute(candidateWaypointX, candidateWaypointY, candidatePointX,
                            candidatePointY);
  const std::vector<ReachablePlanet> planets = scan(candidatePointX, candidatePointY);
  if (!planets.empty())
    StoreUnlessDuplicate(list, candidatePointX, candidatePointY, candidateWaypointX,
                         candidateWaypointY, planets);
}

}  // namespace

bool FindIntermediatePoints(CourseState& course, IntermediateList& list,
                            const IntermediateSearchWatcher& watch) {
  MeasureCourse(course);
  MeasureDistance(course);
  if (course.Distance > LongestSearchedCourse || course.Distance < ShortestSearchedCourse) return false;
  DoubleJumpApex(course);
  watch.Start();
  const int apexX = course.ApexX, apexY = course.ApexY;
  // The window runs from 4 below the apex to 2 above it on each axis.
  static_assert(CandidateWindowSide == 4 + 1 + 2);
  for (int i = apexX - 4; i <= apexX + 2; ++i) {
    for (int j = apexY - 4; j <= apexY + 2; ++j) {
      EndOnPendingSignal();
      TryCandidate(course, list, static_cast<int16_t>(i), static_cast<int16_t>(j), watch);
      watch.CandidateDone();
    }
  }
  return true;
}

// Each record's targets with the waypoint from its intermediate point.
EnhancedSearchEntry SearchReportEntry(const CourseState& course, const IntermediateList& list) {
  EnhancedSearchEntry entry;
  entry.Location = {course.LocationX, course.LocationY};
  entry.Destination = {course.DestinationX, course.DestinationY};
  for (int r = 0; r < list.Count; ++r) {
    const IntermediateRecord& rec = list.Records[r];
    IntermediatePointEntry point;
    point.Location = entry.Location;
    point.Destination = entry.Destination;
    point.Approach = {rec.ApproachX, rec.ApproachY};
    point.Point = {rec.PointX, rec.PointY};
    for (int e = 1; e <= TargetListSize && rec.Targets[e] != 0; ++e) {
      const int k = rec.Targets[e];
      point.Targets.push_back({k, std::string(PlanetTable[k].Name, PlanetNameLength),
                               {rec.TargetWaypointX[e], rec.TargetWaypointY[e]}});
    }
    entry.Points.push_back(std::move(point));
  }
  return entry;
}

bool SearchIntermediatePoints(CourseState& course, IntermediateList& list,
                              const ReportTarget& report) {
  WriteNotice(course);
  int arrow = 1;
  IntermediateSearchWatcher screen;
  // The report is opened before the search, so that a report that cannot
  // take the entry ends the tool before it searches.
  screen.Start = [&] { report.Open(); };
  screen.RestFirstRoute = [](int16_t wx, int16_t wy, int16_t px, int16_t py) {
    WriteRouteLine("WP-1 (", wx, wy, px, py);
  };
  screen.CandidateFirstRoute = [](int16_t wx, int16_t wy, int16_t px, int16_t py) {
    WriteRouteLine("WP-2 (", wx, wy, px, py);
  };
  screen.PlanetFound = [](const ReachablePlanet& planet) { WriteReachablePlanetRow(planet); };
  screen.PlanetsEnd = [] { WriteLn("..."); };
  screen.CandidateDone = [&] { TurnArrow(arrow); };
  if (!FindIntermediatePoints(course, list, screen)) return false;
  report.Finish(EntryText(SearchReportEntry(course, list)));
  return true;
}

void EnhancedDoubleJump(CourseState& course, const ReportTarget& report) {
  // The whole result list is one allocation, taken here and released in one
  // step when the tool returns.
  auto list = std::make_unique<IntermediateList>();
  if (!SearchIntermediatePoints(course, *list, report)) {
    ShowCourseOutsideSearch(course);
    return;
  }
  if (list->Count == 0) {
    ShowNothingFound(course);
    return;
  }
  ShowDoubleJumpPages(course, list->Entries, list->Count);
}
