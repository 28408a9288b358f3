// F5: the reverse jump check, and the planet scan it shares with the enhanced
// double-jump search.
#include "search/reverse_check.h"

#include <string_view>

#include "console/console.h"
#include "console/end_signals.h"
#include "navigation/course_offsets.h"
#include "navigation/navigation.h"
#include "search/point_text.h"
#include "services/report.h"
#include "services/report_entries.h"
#include "services/shell_state.h"
#include "universe/planet_table.h"

int16_t ReachableList[ReachableListSize + 1];

namespace {

// The single-jump ring: strictly between these distances.
constexpr int RingInner = 342;
constexpr int RingOuter = 358;

// Squared offsets that can possibly give a stored Distance inside the ring.
// The stored distance differs from the true length by far less than the gap
// between neighbouring integer squares (341.9985.. and 358.0014.. are the
// nearest lengths outside), so one extra square on each side is ample.
constexpr long long RingLowestSquare = static_cast<long long>(RingInner) * RingInner - 1;
constexpr long long RingHighestSquare = static_cast<long long>(RingOuter) * RingOuter + 1;

std::string_view NameOf(int id) {
  return std::string_view(PlanetTable[id].Name, PlanetNameLength);
}

// The planet's row: id and name, then from column 20 its position and the
// waypoint just found (which hides the last six characters of the name).
void WritePlanetRow(int id, int16_t waypointX, int16_t waypointY) {
  const PlanetRecord& p = PlanetTable[id];
  Write(" ");
  WriteInt(id, 3);
  Write(" ");
  Write(NameOf(id));
  MoveCursor(20, CursorRow());
  Write(" (");
  WritePoint(p.X, p.Y, 4, ',');
  Write(") ");
  Write(" (");
  WritePoint(waypointX, waypointY, 4, ',');
  Write(") ");
  WriteLn();
}

// Sets the course's OffsetX/OffsetY for the way from the origin to the
// planet and returns the direction signs.
void SetOffsetsTowards(CourseState& course, const PlanetRecord& p, int16_t x, int16_t y,
                       int16_t* sX, int16_t* sY) {
  const int16_t dx = SignedDifference(p.X, x);
  const int16_t dy = SignedDifference(p.Y, y);
  course.OffsetX = AbsoluteOffset(dx);
  course.OffsetY = AbsoluteOffset(dy);
  *sX = DirectionSign(dx);
  *sY = DirectionSign(dy);
}

bool DistanceInRing(const CourseState& course) {
  return course.Distance < RingOuter && course.Distance > RingInner;
}

}  // namespace

bool MayLieInRing(int16_t offsetX, int16_t offsetY) {
  // A negative offset (the one 16-bit value without a positive twin) gives a
  // negative distance, never inside the ring.
  if (offsetX < 0 || offsetY < 0) return false;
  const long long square = static_cast<long long>(offsetX) * offsetX +
                           static_cast<long long>(offsetY) * offsetY;
  return square >= RingLowestSquare && square <= RingHighestSquare;
}

void ScanReachablePlanets(CourseState& course, int16_t x, int16_t y) {
  for (int e = 1; e <= ReachableListSize; ++e) ReachableList[e] = 0;
  int found = 0;
  for (int k = 1; k <= PlanetCount; ++k) {
    EndOnPendingSignal();
    const PlanetRecord& p = PlanetTable[k];
    int16_t sX = 1, sY = 1;
    SetOffsetsTowards(course, p, x, y, &sX, &sY);
    // Planets that cannot be in the ring are passed over without measuring;
    // the last planet is always measured, so Distance ends as it would after
    // measuring every planet.
    if (!MayLieInRing(course.OffsetX, course.OffsetY)) {
      if (k == PlanetCount) MeasureDistance(course);
      continue;
    }
    MeasureDistance(course);
    if (!DistanceInRing(course)) continue;
    const ExactWaypoint w = FindExactWaypoint(course.OffsetX, course.OffsetY, x, y, sX, sY);
    course.WaypointX = w.X;
    course.WaypointY = w.Y;
    if (!w.Found) continue;
    ReachableList[++found] = static_cast<int16_t>(k);
    WritePlanetRow(k, w.X, w.Y);
  }
  WriteLn("...");
}

namespace {

void WriteHeader(const CourseState& course) {
  ClearWindow();
  WriteLn("      Cat's-Claw Reverse Engineering Tool  ");
  WriteLn(std::string(44, ' '));
  WriteLn("        Looking for a direct jump from  ");
  Write("      (");
  WritePoint(course.LocationX, course.LocationY, 4, ';');
  Write(") to (");
  WritePoint(course.DestinationX, course.DestinationY, 4, ';');
  WriteLn(") and for");
  WriteLn("    possible source and destination planets:");
  WriteLn(std::string(44, ' '));
  WriteLn(" ID#  Name            Position   Waypoint   ");
  Write(" ***Destination***  (");
  WritePoint(course.DestinationX, course.DestinationY, 4, ';');
  Write(")  ");
}

void ReportDestination(const CourseState& course) {
  ExactJumpEntry entry;
  entry.Location = {course.LocationX, course.LocationY};
  entry.Destination = {course.DestinationX, course.DestinationY};
  entry.Waypoint = {course.WaypointX, course.WaypointY};
  AppendReportEntry(EntryText(entry));
}

// One entry for every listed planet, with the waypoint from the location.
void ReportPlanets(CourseState& course) {
  ReachablePlanetsEntry entry;
  for (int i = 1; i <= ReachableListSize && ReachableList[i] != 0; ++i) {
    const int k = ReachableList[i];
    const PlanetRecord& p = PlanetTable[k];
    int16_t sX = 1, sY = 1;
    SetOffsetsTowards(course, p, course.LocationX, course.LocationY, &sX, &sY);
    const ExactWaypoint w = FindExactWaypoint(course.OffsetX, course.OffsetY, course.LocationX,
                                              course.LocationY, sX, sY);
    course.WaypointX = w.X;
    course.WaypointY = w.Y;
    entry.Planets.push_back(
        {{course.LocationX, course.LocationY}, k, std::string(NameOf(k)), {w.X, w.Y}});
  }
  AppendReportEntry(EntryText(entry));
}

}  // namespace

void ReverseJumpCheck(CourseState& course) {
  WriteHeader(course);
  const int16_t dx = SignedDifference(course.DestinationX, course.LocationX);
  const int16_t dy = SignedDifference(course.DestinationY, course.LocationY);
  course.OffsetX = AbsoluteOffset(dx);
  course.OffsetY = AbsoluteOffset(dy);
  const int16_t sX = DirectionSign(dx);
  const int16_t sY = DirectionSign(dy);
  MeasureDistance(course);
  if (!DistanceInRing(course)) {
    WriteLn("out of range");
  } else {
    const ExactWaypoint w = FindExactWaypoint(course.OffsetX, course.OffsetY, course.LocationX,
                                              course.LocationY, sX, sY);
    course.WaypointX = w.X;
    course.WaypointY = w.Y;
    if (w.Found) {
      Write("(");
      WritePoint(w.X, w.Y, 4, ';');
      Write(")");
      WriteLn();
      if (Shell.ReportEnabled) ReportDestination(course);
    } else {
      WriteLn("not possible!");
    }
  }
  ScanReachablePlanets(course, course.LocationX, course.LocationY);
  if (Shell.ReportEnabled) ReportPlanets(course);
  WriteLn("           Press key to continue!        ");
  WaitForKey();
}
