// The rules of one jump, as every part of the program and the data tools
// applies them. A ship whose waypoint lies at offset (a, b) travels k x (a, b):
// n is the length of (a, b) rounded to the nearest integer, and the jump
// factor k = 350 / n is evaluated in extended and stored as a real.
#pragma once
#include <cstdint>

#include "numbers/stored_real.h"

// The length of one jump in LY, and the sides of the double-jump triangle.
inline constexpr int JumpLength = 350;

// The waypoint offsets the direct jump accepts as a jump: |dx| at most 160,
// |dy| at most 140, and the length more than 21 LY.
struct DirectJumpLimits {
  static constexpr int MaxOffsetX = 160;
  static constexpr int MaxOffsetY = 140;
  static constexpr int MinLengthExclusive = 21;
};

// Whether the waypoint offset (dx, dy) gives a jump under DirectJumpLimits.
// Exact for every 16-bit offset: a whole squared length above 21^2 is what
// the square root's test "above 21" means.
bool WithinDirectJumpLimits(long long dx, long long dy);

// n: the square root of `squaredLength` (a whole number, 0 to 2^31) rounded
// to the nearest integer, ties to even.
long long RoundedWaypointLength(long long squaredLength);

// k = 350 / n, evaluated in extended and stored as a real; n must be 1 or more.
Real JumpFactor(long long roundedLength);

// The jump factor of the waypoint offset (a, b): JumpFactor(n of a^2 + b^2).
Real JumpFactorForOffset(long long a, long long b);

// One landing coordinate of the direct jump: k x delta + location in extended,
// rounded ties to even as an absolute coordinate.
long long DirectLandingCoordinate(Real factor, long long delta, long long location);

// One landing offset of a jump through a waypoint offset: k x offset in
// extended, rounded ties to even, never stored.
long long LandingStep(Real factor, long long offset);

// The landing of a candidate waypoint offset (a, b) as the exact-landing
// search examines it: Lx = k x a and Ly = k x b, each stored.
struct CandidateLanding {
  Real Lx, Ly;
};
CandidateLanding LandingOfCandidate(int a, int b);

// The landing rounding's doubt: a stored landing value L rounds to its
// integer without doubt unless L + 0.5 - round(L) lies below the tolerance
// 10^-7 in magnitude, i.e. unless L sits at, or less than 10^-7 above, the
// half below its rounded value. The tolerance is the extended value
// 1.000000000000000000178e-7 (three steps above the one nearest 10^-7; no
// landing value lies between the two).
bool RoundsWithoutDoubt(Real landing);

// The jump count of a course: distance / 350 - 0.15 in extended, rounded
// ties to even.
long long JumpCount(Real distance);
