// F5: the reverse jump check, and the planet scan it shares with the enhanced
// double-jump search.
#include "search/reverse_check.h"

#include <string_view>

#include "screen/console.h"
#include "os/platform.h"
#include "navigation/course_offsets.h"
#include "navigation/navigation.h"
#include "search/point_text.h"
#include "services/report.h"
#include "services/report_entries.h"
#include "universe/planet_table.h"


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

// The planet's row: id and name, then from column 20 its position and the
// waypoint just found (which hides the last six characters of the name).
void WriteReachablePlanetRow(const ReachablePlanet& planet) {
  const int id = planet.Id;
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
  WritePoint(planet.WaypointX, planet.WaypointY, 4, ',');
  Write(") ");
  WriteLn();
}

bool MayLieInRing(int16_t offsetX, int16_t offsetY) {
  // A negative offset (the one 16-bit value without a positive twin) gives a
  // negative distance, never inside the ring.
  if (offsetX < 0 || offsetY < 0) return false;
  const long long square = static_cast<long long>(offsetX) * offsetX +
                           static_cast<long long>(offsetY) * offsetY;
  return square >= RingLowestSquare && square <= RingHighestSquare;
}

std::vector<ReachablePlanet> FindReachablePlanets(
    CourseState& course, int16_t x, int16_t y,
    const std::function<void(const ReachablePlanet&)>& found) {
  std::vector<ReachablePlanet> planets;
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
    planets.push_back({static_cast<int16_t>(k), w.X, w.Y});
    found(planets.back());
  }
  return planets;
}

std::vector<ReachablePlanet> ScanReachablePlanets(CourseState& course, int16_t x, int16_t y) {
  std::vector<ReachablePlanet> planets =
      FindReachablePlanets(course, x, y, WriteReachablePlanetRow);
  WriteLn("...");
  return planets;
}

ReverseJumpVerdict JudgeReverseJump(CourseState& course) {
  ReverseJumpVerdict verdict;
  const int16_t dx = SignedDifference(course.DestinationX, course.LocationX);
  const int16_t dy = SignedDifference(course.DestinationY, course.LocationY);
  course.OffsetX = AbsoluteOffset(dx);
  course.OffsetY = AbsoluteOffset(dy);
  MeasureDistance(course);
  verdict.InRing = DistanceInRing(course);
  if (!verdict.InRing) return verdict;
  const ExactWaypoint w = FindExactWaypoint(course.OffsetX, course.OffsetY, course.LocationX,
                                            course.LocationY, DirectionSign(dx), DirectionSign(dy));
  course.WaypointX = w.X;
  course.WaypointY = w.Y;
  verdict.Found = w.Found;
  verdict.WaypointX = w.X;
  verdict.WaypointY = w.Y;
  return verdict;
}

ExactJumpEntry ExactJumpReportEntry(const CourseState& course, const ReverseJumpVerdict& verdict) {
  return {{course.LocationX, course.LocationY},
          {course.DestinationX, course.DestinationY},
          {verdict.WaypointX, verdict.WaypointY}};
}

ReachablePlanetsEntry ReachablePlanetsReportEntry(const CourseState& course,
                                                  const std::vector<ReachablePlanet>& planets) {
  ReachablePlanetsEntry entry;
  for (const ReachablePlanet& p : planets)
    entry.Planets.push_back({{course.LocationX, course.LocationY},
                             p.Id,
                             std::string(NameOf(p.Id)),
                             {p.WaypointX, p.WaypointY}});
  return entry;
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

}  // namespace

void ReverseJumpCheck(CourseState& course, const ReportTarget& report) {
  WriteHeader(course);
  const ReverseJumpVerdict verdict = JudgeReverseJump(course);
  if (!verdict.InRing) {
    WriteLn("out of range");
  } else if (verdict.Found) {
    Write("(");
    WritePoint(verdict.WaypointX, verdict.WaypointY, 4, ';');
    Write(")");
    WriteLn();
    report.Append(EntryText(ExactJumpReportEntry(course, verdict)));
  } else {
    WriteLn("not possible!");
  }
  const std::vector<ReachablePlanet> planets =
      ScanReachablePlanets(course, course.LocationX, course.LocationY);
  report.Append(EntryText(ReachablePlanetsReportEntry(course, planets)));
  WriteLn("           Press key to continue!        ");
  WaitForKey();
}
