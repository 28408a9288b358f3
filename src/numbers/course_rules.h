// The geometry of a course from whole offsets: its slope, its distance, the
// apex of the double-jump triangle over it, and the comparison of the slope
// with a jump vector's landing ratio.
#pragma once
#include <cstdint>

#include "numbers/stored_real.h"

// The slope of a course with no X difference: steeper than every jump vector.
inline constexpr long long VerticalSlope = 2147483647;

// The course's slope |dy| / |dx| in extended, stored; VerticalSlope stored
// when dx is 0. dx and dy are 16-bit differences or their magnitudes.
Real StoredSlope(int dy, int dx);

// The distance of a course with offsets x, y (0..32768 each, the magnitudes
// of 16-bit differences), stored: x * (1 / cos(atan(y / x))) as the program
// has always computed it, every step in extended, or y when x is 0. The
// portable path stores the root of x^2 + y^2 correctly rounded instead; it
// gives the same stored value for every offset pair except those the
// equivalence test lists (tests/equivalence/digests.txt), none of which any
// user sees.
Real CourseDistance(int offsetX, int offsetY);

// The apex of the double-jump triangle with two 350 LY sides over a course
// of stored `distance` with offsets x, y and steps (+1 or -1), as offsets
// from the location plus 3 on each axis:
//   h = distance / 2, H = sqrt(|350^2 - h^2|) kept in double precision,
//   alpha = atan(2H / distance) stored, beta = atan(y / x) stored (pi / 2
//   when x is 0), gamma = stepY x beta - alpha,
//   apex = (stepX x round(350 cos gamma) + 3, round(350 sin gamma) + 3).
struct ApexOffset {
  int16_t X = 0, Y = 0;
};
ApexOffset DoubleJumpApexOffset(Real distance, int offsetX, int offsetY, int stepX, int stepY);

// How a course's stored slope compares with the ratio LandingOffsetY /
// LandingOffsetX of a jump vector, the ratio evaluated in extended and not
// stored. LandingOffsetX must not be 0.
enum class SlopeOrder { Below, Equal, Above };
SlopeOrder CompareSlopeWithRatio(Real slope, int landingOffsetY, int landingOffsetX);
