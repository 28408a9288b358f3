// F6: every exact double jump near the geometric one, with the planets
// reachable from each intermediate point.
#pragma once
#include <cstdint>

#include "navigation/navigation.h"
#include "search/reverse_check.h"

struct IntermediateRecord {
  int16_t PointX = 0, PointY = 0;
  int16_t ApproachX = 0, ApproachY = 0;
  int16_t Targets[ReachableListSize + 1] = {};  // as ReachableList: packed from entry 1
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

// The search without its pages: notice screen, candidate loop with its
// screen lines and progress arrow, and the report when enabled. Fills
// `list` (which must be empty). False when the course is shorter than 5 or
// longer than 731 LY: then nothing follows the notice.
bool SearchIntermediatePoints(CourseState& course, IntermediateList& list);

// The F6 tool on the course: the search, then its result pages.
void EnhancedDoubleJump(CourseState& course);
