#include "navigation/exact_waypoint_literal.h"

#include <cmath>

#include "navigation/navigation.h"

namespace {
// The landing-doubt tolerance 10^-7, held as the extended value
// 1.000000000000000000178e-7 (three steps above the one nearest 10^-7; no
// landing value the test meets lies between the two).
constexpr Extended LandingTolerance = 1.000000000000000000178e-7L;
}  // namespace

CandidateLanding ComputeCandidateLanding(int a, int b) {
  const int squaredLength = a * a + b * b;  // exact: up to 39 200
  const long long n = RoundToInteger(std::sqrt(static_cast<Extended>(squaredLength)));
  CandidateLanding landing;
  const Real k = 350.0L / static_cast<Extended>(n);
  landing.Ly = static_cast<Extended>(k) * b;
  landing.Lx = static_cast<Extended>(k) * a;
  return landing;
}

bool RoundsWithoutDoubt(Extended landing) {
  const Extended rounded = static_cast<Extended>(RoundToInteger(landing));
  return !(std::fabs(landing + 0.5L - rounded) < LandingTolerance);
}

bool CandidateLandsOn(int a, int b, int16_t offsetX, int16_t offsetY) {
  const CandidateLanding landing = ComputeCandidateLanding(a, b);
  if (RoundToInteger(landing.Ly) != offsetY) return false;
  if (RoundToInteger(landing.Lx) != offsetX) return false;
  if (!RoundsWithoutDoubt(landing.Lx)) return false;
  if (!RoundsWithoutDoubt(landing.Ly)) return false;
  return true;
}

bool FindExactWaypointLiteral(int16_t offsetX, int16_t offsetY, int16_t originX,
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
