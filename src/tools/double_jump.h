#pragma once
#include <cstdint>
#include <functional>

#include "navigation/navigation.h"
#include "services/report.h"
#include "services/report_entries.h"

// F2: an intermediate point from which two exact jumps reach the course's
// destination. Leaves the course measured, with its apex.
void ComputeDoubleJump(CourseState& course, const ReportTarget& report);
void ShowScanningNotice();

// A route found by the double-jump scan: the course, the candidate offset
// (I, J) from the location, the intermediate point and the waypoints of its
// two jumps.
struct DoubleJumpResult {
  int16_t LocationX = 0, LocationY = 0;
  int16_t DestinationX = 0, DestinationY = 0;
  Real Distance;
  int16_t I = 0, J = 0;
  int16_t IntermediateX = 0, IntermediateY = 0;
  int16_t FirstWaypointX = 0, FirstWaypointY = 0;
  int16_t SecondWaypointX = 0, SecondWaypointY = 0;
  // The waypoint the scan's last exact-landing search gave, found or not:
  // the tool leaves it on the course, as every search of the course does.
  int16_t LastSearchedX = 0, LastSearchedY = 0;
};

// What the scan tells its watcher of each candidate, numbered from 0 in the
// order tried: that it is tried, and that its first jump lands exactly.
struct DoubleJumpProgress {
  std::function<void(int candidate)> Trying = [](int) {};
  std::function<void(int candidate)> FirstJumpLands = [](int) {};
};

// The 36 candidates below the course's apex, i-major, both rising; true at
// the first candidate whose two jumps both land exactly, with the route in
// `route`. Needs the course measured, with Distance and apex.
bool FindDoubleJump(const CourseState& course, DoubleJumpResult& route,
                    const DoubleJumpProgress& progress);
// FindDoubleJump with each candidate's progress cell marked in the work
// window.
bool ScanDoubleJumpCandidates(const CourseState& course, DoubleJumpResult& route);
// The route as its report entry holds it: a) the mirror route (the right
// column of the screen), b) the found one (the left).
DoubleJumpEntry DoubleJumpReportEntry(const DoubleJumpResult& route);
