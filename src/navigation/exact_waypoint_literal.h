// The exact-landing search as its plain candidate loop: every call tries the
// candidates in their fixed order until one lands without doubt. The program
// answers from a table made by one pass of this loop (exact_waypoint.cpp);
// this form stays as the reference the table is checked and measured against.
#pragma once
#include <cstdint>

#include "navigation/landing_table.h"
#include "navigation/navigation.h"
#include "numbers/jump_rules.h"

// The candidates, CandidateLimit and ShortestSquaredLength, are those of
// navigation/landing_table.h.

// Each candidate lands as LandingOfCandidate says (numbers/jump_rules.h).

// Whether the candidate (a, b) lands exactly on (offsetX, offsetY): the
// examination of one candidate, its tests in their order.
bool CandidateLandsOn(int a, int b, int16_t offsetX, int16_t offsetY);

// The candidate loop, a outer and b inner, both rising. `examine(a, b)`
// says whether the candidate lands on the wanted offset. Returns whether one
// did; leaves a and b as the loop leaves them: the winning candidate, or
// after a miss a = 140 and b its last value for that a.
template <class Examine>
bool RunCandidateLoop(int16_t offsetY, Examine&& examine, int& a, int& b) {
  a = 1;
  for (;;) {
    b = 0;
    while (!(b >= CandidateLimit || b >= offsetY)) {
      b = b + 1;
      // Skip offsets too short to be candidates.
      while (a * a + b * b < ShortestSquaredLength) b = b + 1;
      if (examine(a, b)) return true;
    }
    if (a == CandidateLimit) return false;
    a = a + 1;
  }
}

// The frame both searches share: the axis cases (only 350 straight along an
// axis, with the 21 LY waypoint), otherwise `search(a, b)`, which says
// whether a candidate lands and leaves a and b as the candidate loop would;
// then the waypoint is origin plus sign times (a, b).
template <class Search>
ExactWaypoint AnswerExactWaypoint(int16_t offsetX, int16_t offsetY, int16_t originX,
                                  int16_t originY, int16_t signX, int16_t signY, Search&& search);

// Same contract as FindExactWaypoint. On a miss the waypoint is origin plus
// sign times what the loop leaves: (0, 0) when an axis case refused the
// offsets, (140, b) as above when the search ran.
ExactWaypoint FindExactWaypointLiteral(int16_t offsetX, int16_t offsetY, int16_t originX,
                              int16_t originY, int16_t signX, int16_t signY);

template <class Search>
ExactWaypoint AnswerExactWaypoint(int16_t offsetX, int16_t offsetY, int16_t originX,
                                  int16_t originY, int16_t signX, int16_t signY, Search&& search) {
  bool found = false;
  int a = 0, b = 0;
  if (offsetX == 0) {
    if (offsetY == JumpLength) {
      found = true;
      b = 21;
    }
  } else if (offsetY == 0) {
    if (offsetX == JumpLength) {
      found = true;
      a = 21;
    }
  } else {
    found = search(a, b);
  }
  return MakeExactWaypoint(static_cast<int16_t>(originX + signX * a),
                           static_cast<int16_t>(originY + signY * b), found);
}
