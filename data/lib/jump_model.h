// The program's own model of one jump, shared by the data tools and their
// tests. A ship whose waypoint lies at offset (a, b) travels k x (a, b) with
// k = 350 / n stored as a real, n the rounded length of (a, b); each landing
// coordinate is rounded to a whole number. The program reads that rule in two
// ways (the exact-landing search and the direct jump); a table record is only
// sound when both give the same landing from every start point.
#pragma once
#include <cstdint>

#include "navigation/number_model.h"

// Waypoint limits of the direct jump: |dx| <= 160, |dy| <= 140, and longer
// than 21 LY (a waypoint of exactly 21 LY gives no jump).
constexpr int MaxWaypointOffsetX = 160;
constexpr int MaxWaypointOffsetY = 140;
constexpr int MinWaypointLengthSquaredExclusive = 21 * 21;

// Landing products (extended and stored) must lie at least this far from a
// half. A product that is not an exact half lies at least 1 / (2n) >= 0.0023
// from one, so this margin only refuses exact or storage-made halves, and it
// is wide enough that a computation of lesser precision rounds the same way.
constexpr Extended LandingMargin = 1e-3L;

// The exact-landing search's doubt bound for a value just above a half.
constexpr Extended SearchEpsilon = 1.000000000000000000178e-7L;

// Whether the direct jump accepts the waypoint offset (a, b) as a jump.
bool WaypointWithinLimits(int a, int b);

// n: the length of (a, b) rounded to the nearest integer (ties to even).
long long RoundedWaypointLength(int a, int b);

// k = 350 / n, evaluated in extended and stored as a real. Needs n >= 1.
Real JumpFactorFor(int a, int b);

// True when `value` lies within `margin` of a half (m + 0.5 for some m).
bool NearHalf(Extended value, Extended margin);

// The landing of a jump with waypoint offset (a, b) as the exact-landing
// search examines a candidate: Lx = k x a and Ly = k x b stored as reals,
// each rounded ties to even; Doubt when its half-way test refuses either.
struct SearchLanding {
  long long X = 0, Y = 0;
  bool Doubt = false;
};
SearchLanding SearchReading(int a, int b);

// One landing coordinate as the direct jump works it out: factor x offset +
// start, evaluated in extended and rounded ties to even as an absolute
// coordinate.
long long DirectLandingCoordinate(Real factor, int offset, int start);

// The direct jump's landing offset on one axis from every integer start in
// the 16-bit map range; returns false (and the first start that differs in
// *badStart) unless each start gives `expected`.
bool DirectLandsAlikeFromEveryStart(Real factor, int offset, long long expected,
                                    int* badStart = nullptr);
// The same from a sample of starts of both parities at the ends and the
// middle of the range.
bool DirectLandsAlikeFromSampleStarts(Real factor, int offset, long long expected,
                                      int* badStart = nullptr);

// Whether any landing product of (a, b) (k x a, k x b, in extended and as
// stored reals) lies within LandingMargin of a half; *value gets the first
// such product.
bool LandingNearHalf(int a, int b, Extended* value = nullptr);
