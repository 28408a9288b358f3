/*
 * Computes where a jump lands from its waypoint offset, in both of the program's readings.
 * JumpFactorFor builds the factor on RoundedWaypointLength, and SearchReading and LandingNearHalf
 * multiply it by the offsets. The direct reading takes the factor from its caller and adds the
 * start before rounding; two sweeps repeat it over many starts and compare the landing offset with
 * the expected one. The functions share no state.
 */
#include "lib/jump_model.h"

#include <cmath>

bool WaypointWithinLimits(int a, int b) {
  if (std::abs(a) > MaxWaypointOffsetX || std::abs(b) > MaxWaypointOffsetY) return false;
  // The direct jump tests r > 21 on the square root; for whole offsets that
  // is the squared length above 441.
  const long long squared = static_cast<long long>(a) * a + static_cast<long long>(b) * b;
  // Strictly above: (21, 0) gives 441 and is refused, (21, 1) gives 442 and passes.
  return squared > MinWaypointLengthSquaredExclusive;
}

long long RoundedWaypointLength(int a, int b) {
  const long long squared = static_cast<long long>(a) * a + static_cast<long long>(b) * b;
  return RoundToInteger(std::sqrt(static_cast<Extended>(squared)));
}

Real JumpFactorFor(int a, int b) {
  const long long n = RoundedWaypointLength(a, b);
  // For (30, 40) n is 50 and k is 7, which lands the ship at offset (210, 280).
  return Real(350.0L / static_cast<Extended>(n));
}

bool NearHalf(Extended value, Extended margin) {
  // floor, unlike truncation, keeps the fraction in 0 to 1 for negative values too: -2.5 gives
  // -2.5 + 3 = 0.5.
  const Extended fraction = value - std::floor(value);
  return std::fabs(fraction - 0.5L) <= margin;
}

SearchLanding SearchReading(int a, int b) {
  const Real k = JumpFactorFor(a, b);
  const Real ly = k * static_cast<Extended>(b);
  const Real lx = k * static_cast<Extended>(a);
  SearchLanding landing;
  landing.X = RoundToInteger(lx);
  landing.Y = RoundToInteger(ly);
  // The search's test: L + 0.5 - round(L) below epsilon means L sits at, or
  // just above, the half below its rounded value.
  const Extended doubtX = std::fabs(lx + 0.5L - static_cast<Extended>(landing.X));
  const Extended doubtY = std::fabs(ly + 0.5L - static_cast<Extended>(landing.Y));
  landing.Doubt = doubtX < SearchEpsilon || doubtY < SearchEpsilon;
  return landing;
}

long long DirectLandingCoordinate(Real factor, int offset, int start) {
  // The start is added before rounding, so its parity can decide a tie: a product of 2.5 lands at
  // 2 from start 0 (offset 2), but at 4 from start 1 (offset 3).
  const Extended landing = factor * static_cast<Extended>(offset) + static_cast<Extended>(start);
  return RoundToInteger(landing);
}

bool DirectLandsAlikeFromEveryStart(Real factor, int offset, long long expected,
                                    int* badStart) {
  // The counter is an int, so it can step past INT16_MAX and end the loop; a 16-bit counter could
  // not.
  for (int start = INT16_MIN; start <= INT16_MAX; ++start) {
    if (DirectLandingCoordinate(factor, offset, start) - start != expected) {
      if (badStart) *badStart = start;
      return false;
    }
  }
  return true;
}

bool DirectLandsAlikeFromSampleStarts(Real factor, int offset, long long expected,
                                      int* badStart) {
  // Six runs of 32 neighbouring starts, 192 in all; the last run begins at INT16_MAX - 31 so that
  // it ends exactly at INT16_MAX.
  const int firsts[] = {INT16_MIN, -1024, -16, 984, 2984, INT16_MAX - 31};
  for (int first : firsts) {
    for (int start = first; start < first + 32; ++start) {
      if (DirectLandingCoordinate(factor, offset, start) - start != expected) {
        if (badStart) *badStart = start;
        return false;
      }
    }
  }
  return true;
}

bool LandingNearHalf(int a, int b, Extended* value) {
  const Real k = JumpFactorFor(a, b);
  // Storing a product as a real can move it onto or off a half, so both forms are tested. *value
  // stays untouched when none is near one.
  const Extended products[4] = {k * static_cast<Extended>(a), k * static_cast<Extended>(b),
                                Real(k * static_cast<Extended>(a)),
                                Real(k * static_cast<Extended>(b))};
  for (Extended p : products) {
    if (NearHalf(p, LandingMargin)) {
      if (value) *value = p;
      return true;
    }
  }
  return false;
}
