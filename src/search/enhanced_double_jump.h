// F6: every exact double jump near the geometric one, with the planets
// reachable from each intermediate point.
#pragma once
#include <cstdint>
#include <functional>

#include "navigation/navigation.h"
#include "services/report.h"
#include "search/reverse_check.h"
#include "services/report_entries.h"

struct IntermediateRecord {
  int16_t PointX = 0, PointY = 0;
  int16_t ApproachX = 0, ApproachY = 0;
  int16_t Targets[TargetListSize + 1] = {};  // the scan's planets: packed from entry 1
  // The waypoint of the jump from the point to each target, by entry.
  int16_t TargetWaypointX[TargetListSize + 1] = {};
  int16_t TargetWaypointY[TargetListSize + 1] = {};
};

// The search tries a window of 7 x 7 candidates, each giving at most two
// results: the list has room for every result a search can find.
inline constexpr int CandidateWindowSide = 7;
inline constexpr int IntermediateListSize = 2 * CandidateWindowSide * CandidateWindowSide;

// Courses the search admits, in LY, both limits included.
inline constexpr int ShortestSearchedCourse = 5;
inline constexpr int LongestSearchedCourse = 731;

// The results of one search, numbered in the order they were stored.
// Entries[r] points at Records[r]; the whole list is one allocation, taken
// when the tool starts and released in one step when it returns.
struct IntermediateList {
  IntermediateRecord Records[IntermediateListSize];
  IntermediateRecord* Entries[IntermediateListSize] = {};
  int Count = 0;
};

// What the search tells its watcher as it goes, in this order: Start once
// the course is in range, then for each candidate whose two jumps land the
// rest-first route (its waypoint and point), the planets reachable from its
// point (unless the candidate's i is 0) and their end, the candidate-first
// route and its planets and their end; CandidateDone after every candidate.
struct IntermediateSearchWatcher {
  std::function<void()> Start = [] {};
  std::function<void(int16_t wx, int16_t wy, int16_t px, int16_t py)> RestFirstRoute =
      [](int16_t, int16_t, int16_t, int16_t) {};
  std::function<void(int16_t wx, int16_t wy, int16_t px, int16_t py)> CandidateFirstRoute =
      [](int16_t, int16_t, int16_t, int16_t) {};
  std::function<void(const ReachablePlanet&)> PlanetFound = [](const ReachablePlanet&) {};
  std::function<void()> PlanetsEnd = [] {};
  std::function<void()> CandidateDone = [] {};
};

// The search on the course: fills `list` (which must be empty) with every
// exact double jump of the candidate window whose intermediate point sees a
// set of planets not seen before. False when the course is shorter than 5
// or longer than 731 LY. Leaves the course measured, with its apex.
bool FindIntermediatePoints(CourseState& course, IntermediateList& list,
                            const IntermediateSearchWatcher& watch);
// The search's report entry.
EnhancedSearchEntry SearchReportEntry(const CourseState& course, const IntermediateList& list);

// The search without its pages: notice screen, candidate loop with its
// screen lines and progress arrow, and the report when enabled. Fills
// `list` (which must be empty). False when the course is shorter than 5 or
// longer than 731 LY: then nothing follows the notice.
bool SearchIntermediatePoints(CourseState& course, IntermediateList& list,
                              const ReportTarget& report);

// The F6 tool on the course: the search, then its result pages.
void EnhancedDoubleJump(CourseState& course, const ReportTarget& report);
