/*
 * Computes where a jump lands under each of the two readings and tests how near the products come
 * to a half. The rounding and the jump factor come from the shared jump rules, so these functions
 * only compare their results.
 */
#include "lib/jump_model.h"

#include <cmath>

bool NearHalf(double value, double margin) {
  // floor keeps the fraction in 0 to 1 for negative values too: -2.5 gives -2.5 - (-3) = 0.5.
  const double fraction = value - std::floor(value);
  return std::fabs(fraction - 0.5) <= margin;
}

SearchLanding SearchReading(int a, int b) {
  const CandidateLanding candidate = LandingOfCandidate(a, b);
  SearchLanding landing;
  landing.X = RoundToInteger(candidate.Lx);
  landing.Y = RoundToInteger(candidate.Ly);
  landing.Doubt = !RoundsWithoutDoubt(candidate.Lx) || !RoundsWithoutDoubt(candidate.Ly);
  return landing;
}

bool DirectLandsAlikeFromEveryStart(Real factor, int offset, long long expected,
                                    int* badStart) {
  // The counter is an int because a 16-bit one could never pass INT16_MAX and end the loop.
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
  // Each entry begins a run of 32 starts; the last covers 32736 to 32767.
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

bool LandingNearHalf(int a, int b, double* value) {
  const Real k = JumpFactorForOffset(a, b);
  const double exactA = k.AsDouble() * a, exactB = k.AsDouble() * b;
  // Passing a product through Real gives its stored value, which may differ from the exact one.
  const double products[4] = {exactA, exactB, Real(exactA).AsDouble(), Real(exactB).AsDouble()};
  for (double p : products) {
    if (NearHalf(p, LandingMargin)) {
      if (value) *value = p;
      return true;
    }
  }
  return false;
}
