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
void WritePlanetRow(int id) {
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
  WritePoint(Course.WaypointX, Course.WaypointY, 4, ',');
  Write(") ");
  WriteLn();
}

// Sets OffsetX/OffsetY for the way from the origin to the planet and returns
// the direction signs.
void SetOffsetsTowards(const PlanetRecord& p, int16_t x, int16_t y, int16_t* sX, int16_t* sY) {
  const int16_t dx = SignedDifference(p.X, x);
  const int16_t dy = SignedDifference(p.Y, y);
  Course.OffsetX = AbsoluteOffset(dx);
  Course.OffsetY = AbsoluteOffset(dy);
  *sX = DirectionSign(dx);
  *sY = DirectionSign(dy);
}

bool DistanceInRing() {
  return Course.Distance < RingOuter && Course.Distance > RingInner;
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

void ScanReachablePlanets(int16_t x, int16_t y) {
  for (int e = 1; e <= ReachableListSize; ++e) ReachableList[e] = 0;
  int found = 0;
  for (int k = 1; k <= PlanetCount; ++k) {
    EndOnPendingSignal();
    const PlanetRecord& p = PlanetTable[k];
    int16_t sX = 1, sY = 1;
    SetOffsetsTowards(p, x, y, &sX, &sY);
    // Planets that cannot be in the ring are passed over without measuring;
    // the last planet is always measured, so Distance ends as it would after
    // measuring every planet.
    if (!MayLieInRing(Course.OffsetX, Course.OffsetY)) {
      if (k == PlanetCount) MeasureDistance();
      continue;
    }
    MeasureDistance();
    if (!DistanceInRing()) continue;
    if (!FindExactWaypoint(Course.OffsetX, Course.OffsetY, x, y, sX, sY)) continue;
    ReachableList[++found] = static_cast<int16_t>(k);
    WritePlanetRow(k);
  }
  WriteLn("...");
}

namespace {

void WriteHeader() {
  ClearWindow();
  WriteLn("      Cat's-Claw Reverse Engineering Tool  ");
  WriteLn(std::string(44, ' '));
  WriteLn("        Looking for a direct jump from  ");
  Write("      (");
  WritePoint(Course.LocationX, Course.LocationY, 4, ';');
  Write(") to (");
  WritePoint(Course.DestinationX, Course.DestinationY, 4, ';');
  WriteLn(") and for");
  WriteLn("    possible source and destination planets:");
  WriteLn(std::string(44, ' '));
  WriteLn(" ID#  Name            Position   Waypoint   ");
  Write(" ***Destination***  (");
  WritePoint(Course.DestinationX, Course.DestinationY, 4, ';');
  Write(")  ");
}

void ReportDestination() {
  ExactJumpEntry entry;
  entry.Location = {Course.LocationX, Course.LocationY};
  entry.Destination = {Course.DestinationX, Course.DestinationY};
  entry.Waypoint = {Course.WaypointX, Course.WaypointY};
  AppendReportEntry(EntryText(entry));
}

// One entry for every listed planet, with the waypoint from the location.
void ReportPlanets() {
  ReachablePlanetsEntry entry;
  for (int i = 1; i <= ReachableListSize && ReachableList[i] != 0; ++i) {
    const int k = ReachableList[i];
    const PlanetRecord& p = PlanetTable[k];
    int16_t sX = 1, sY = 1;
    SetOffsetsTowards(p, Course.LocationX, Course.LocationY, &sX, &sY);
    FindExactWaypoint(Course.OffsetX, Course.OffsetY, Course.LocationX, Course.LocationY, sX, sY);
    entry.Planets.push_back({{Course.LocationX, Course.LocationY},
                             k,
                             std::string(NameOf(k)),
                             {Course.WaypointX, Course.WaypointY}});
  }
  AppendReportEntry(EntryText(entry));
}

}  // namespace

void ReverseJumpCheck() {
  WriteHeader();
  const int16_t dx = SignedDifference(Course.DestinationX, Course.LocationX);
  const int16_t dy = SignedDifference(Course.DestinationY, Course.LocationY);
  Course.OffsetX = AbsoluteOffset(dx);
  Course.OffsetY = AbsoluteOffset(dy);
  const int16_t sX = DirectionSign(dx);
  const int16_t sY = DirectionSign(dy);
  MeasureDistance();
  if (!DistanceInRing()) {
    WriteLn("out of range");
  } else if (FindExactWaypoint(Course.OffsetX, Course.OffsetY, Course.LocationX,
                               Course.LocationY, sX, sY)) {
    Write("(");
    WritePoint(Course.WaypointX, Course.WaypointY, 4, ';');
    Write(")");
    WriteLn();
    if (Shell.ReportEnabled) ReportDestination();
  } else {
    WriteLn("not possible!");
  }
  ScanReachablePlanets(Course.LocationX, Course.LocationY);
  if (Shell.ReportEnabled) ReportPlanets();
  WriteLn("           Press key to continue!        ");
  WaitForKey();
}
