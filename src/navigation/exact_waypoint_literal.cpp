/*
 * Searches for an exact waypoint by running the candidate loop on every call, where
 * FindExactWaypoint reads a table first. CandidateLandsOn judges each candidate, and
 * AnswerExactWaypoint is given the search as a callback.
 */
#include "navigation/exact_waypoint_literal.h"

#include "navigation/navigation.h"

bool CandidateLandsOn(int a, int b, int16_t offsetX, int16_t offsetY) {
  const CandidateLanding landing = LandingOfCandidate(a, b);
  if (RoundToInteger(landing.Ly) != offsetY) return false;
  if (RoundToInteger(landing.Lx) != offsetX) return false;
  // Matching integers are not enough: a candidate is also refused when the rounding of either
  // coordinate is in doubt.
  if (!RoundsWithoutDoubt(landing.Lx)) return false;
  if (!RoundsWithoutDoubt(landing.Ly)) return false;
  return true;
}

ExactWaypoint FindExactWaypointLiteral(int16_t offsetX, int16_t offsetY, int16_t originX,
                                       int16_t originY, int16_t signX, int16_t signY) {
  return AnswerExactWaypoint(offsetX, offsetY, originX, originY, signX, signY,
                             [&](int& a, int& b) {
                               return RunCandidateLoop(
                                   offsetY,
                                   [&](int ca, int cb) {
                                     return CandidateLandsOn(ca, cb, offsetX, offsetY);
                                   },
                                   a, b);
                             });
}
