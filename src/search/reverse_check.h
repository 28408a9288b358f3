// F5: the reverse jump check and the planet scan it shares with F6.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "navigation/navigation.h"
#include "services/report.h"
#include "services/report_entries.h"
#include "universe/planet_table.h"

// Room for every planet in a list of the planets a scan found: a scan never
// drops one, and the report and the enhanced search see them all.
inline constexpr int TargetListSize = PlanetCount;

// A planet one exact jump from a point reaches, with the waypoint of that
// jump.
struct ReachablePlanet {
  int16_t Id = 0;
  int16_t WaypointX = 0, WaypointY = 0;
};

// Every planet one exact jump from (x, y) reaches, in increasing id order;
// `found` is told of each as it is found. Leaves the course's offsets,
// Distance and waypoint as ScanReachablePlanets says.
std::vector<ReachablePlanet> FindReachablePlanets(
    CourseState& course, int16_t x, int16_t y,
    const std::function<void(const ReachablePlanet&)>& found);

// The planet's row of the scan: id and name, then from column 20 its
// position and the waypoint (which hides the last six characters of the
// name), at the cursor.
void WriteReachablePlanetRow(const ReachablePlanet& planet);

// The F5 verdict for the course's destination: whether it lies in the
// single-jump ring and one exact jump reaches it, with that jump's waypoint.
struct ReverseJumpVerdict {
  bool InRing = false;
  bool Found = false;
  int16_t WaypointX = 0, WaypointY = 0;
};
// Leaves the course's offsets and Distance those of the destination, and
// in the ring its waypoint the one searched.
ReverseJumpVerdict JudgeReverseJump(CourseState& course);
// The report entries of F5: the destination reached ...
ExactJumpEntry ExactJumpReportEntry(const CourseState& course, const ReverseJumpVerdict& verdict);
// ... and the planets reachable from the location.
ReachablePlanetsEntry ReachablePlanetsReportEntry(const CourseState& course,
                                                  const std::vector<ReachablePlanet>& planets);

// Lists every planet one exact jump from (x, y) can reach: a row per planet
// at the cursor and a closing "..." line; returns them. Leaves the
// course's OffsetX, OffsetY, Distance (of planet 500) and WaypointX,
// WaypointY (of the last waypoint search) as a measurement of every planet
// in turn would.
std::vector<ReachablePlanet> ScanReachablePlanets(CourseState& course, int16_t x, int16_t y);
// The F5 tool: the verdict for the destination, the planet list, the report
// entries and a key wait, in the window and colours in force.
void ReverseJumpCheck(CourseState& course, const ReportTarget& report);

// False only when the offsets surely give a Distance outside the single-jump
// ring (342 < Distance < 358); integer arithmetic alone.
bool MayLieInRing(int16_t offsetX, int16_t offsetY);
