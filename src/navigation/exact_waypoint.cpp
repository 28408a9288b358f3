// The exact-landing waypoint search of the program. The answer depends only
// on the two offsets, so it is read from the landing table compiled into the
// program (landing_table.h): for every landing offset, the first candidate
// that lands on it without doubt. That is the candidate the loop of every
// single search would stop at (a candidate with b above offsetY, which that
// loop may skip, cannot land on offsetY: k exceeds 1.76, so a landing's Y is
// always more than b).
#include "navigation/exact_waypoint_literal.h"
#include "navigation/landing_table.h"
#include "navigation/navigation.h"

ExactWaypoint FindExactWaypoint(int16_t offsetX, int16_t offsetY, int16_t originX,
                                int16_t originY, int16_t signX, int16_t signY) {
  const LandingTable& table = BuiltInLandingTable;
  return AnswerExactWaypoint(
      offsetX, offsetY, originX, originY, signX, signY, [&](int& a, int& b) {
        const bool inTable = offsetX > 0 && offsetY > 0 && offsetX < LandingLimit &&
                             offsetY < LandingLimit;
        // A landing outside the table (none exists) sends its offsets to the
        // candidate loop itself.
        if (!inTable && !table.Complete)
          return RunCandidateLoop(
              offsetY,
              [&](int ca, int cb) { return CandidateLandsOn(ca, cb, offsetX, offsetY); }, a,
              b);
        const uint16_t first = inTable ? table.FirstCandidate[offsetX][offsetY] : 0;
        if (first != 0) {
          a = first >> 8;
          b = first & 0xFF;
          return true;
        }
        // Where the candidate loop ends after a miss: a = 140, b as far as
        // offsetY let it rise.
        a = CandidateLimit;
        b = offsetY < 0 ? 0 : offsetY > CandidateLimit ? CandidateLimit : offsetY;
        return false;
      });
}
