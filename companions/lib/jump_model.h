// The data tools' reading of the program's jump rules (numbers/jump_rules.h).
// The program reads the rule of one jump in two ways (the exact-landing
// search and the direct jump); a table record is only sound when both give
// the same landing from every start point.
#pragma once
#include <cstdint>

#include "numbers/jump_rules.h"

// Landing products (exact and stored) must lie at least this far from a
// half. A product that is not an exact half lies at least 1 / (2n) >= 0.0023
// from one, so this margin only refuses exact or storage-made halves, and it
// is wide enough that a computation of lesser precision rounds the same way.
constexpr double LandingMargin = 1e-3;

// True when `value` lies within `margin` of a half (m + 0.5 for some m).
bool NearHalf(double value, double margin);

// The landing of a jump with waypoint offset (a, b) as the exact-landing
// search examines a candidate: Lx = k x a and Ly = k x b stored as reals,
// each rounded ties to even; Doubt when its half-way test refuses either.
struct SearchLanding {
  long long X = 0, Y = 0;
  bool Doubt = false;
};
SearchLanding SearchReading(int a, int b);

// The direct jump's landing offset on one axis from every integer start in
// the 16-bit map range; returns false (and the first start that differs in
// *badStart) unless each start gives `expected`.
bool DirectLandsAlikeFromEveryStart(Real factor, int offset, long long expected,
                                    int* badStart = nullptr);
// The same from a sample of starts of both parities at the ends and the
// middle of the range.
bool DirectLandsAlikeFromSampleStarts(Real factor, int offset, long long expected,
                                      int* badStart = nullptr);

// Whether any landing product of (a, b) (k x a, k x b, exact and as stored
// reals) lies within LandingMargin of a half; *value gets the first such
// product. k x a is exact in double (a 40-bit k times an 8-bit offset) and
// so in extended.
bool LandingNearHalf(int a, int b, double* value = nullptr);
