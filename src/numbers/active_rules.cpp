// The program's rules: the instance of the path it was built for.
#include "numbers/rules.h"
#include "numbers/x87_arithmetic.h"

namespace {
using Active = number_rules::Rules<X87Arithmetic>;
}  // namespace

// Both offset bounds are inclusive, and checking them first bounds the squares formed below.
bool WithinDirectJumpLimits(long long dx, long long dy) {
  if (std::llabs(dx) > DirectJumpLimits::MaxOffsetX) return false;
  if (std::llabs(dy) > DirectJumpLimits::MaxOffsetY) return false;
  // Squares compare in whole numbers, with no root to round; a length equal to the minimum is
  // refused.
  return dx * dx + dy * dy >
         static_cast<long long>(DirectJumpLimits::MinLengthExclusive) *
             DirectJumpLimits::MinLengthExclusive;
}

long long RoundedWaypointLength(long long squaredLength) {
  return Active::RoundedWaypointLength(squaredLength);
}
Real JumpFactor(long long roundedLength) { return Active::JumpFactor(roundedLength); }
Real JumpFactorForOffset(long long a, long long b) { return Active::JumpFactorForOffset(a, b); }
long long DirectLandingCoordinate(Real factor, long long delta, long long location) {
  return Active::DirectLandingCoordinate(factor, delta, location);
}
long long LandingStep(Real factor, long long offset) {
  return Active::LandingStep(factor, offset);
}
CandidateLanding LandingOfCandidate(int a, int b) { return Active::LandingOfCandidate(a, b); }
bool RoundsWithoutDoubt(Real landing) { return Active::RoundsWithoutDoubt(landing); }
long long JumpCount(Real distance) { return Active::JumpCount(distance); }

Real StoredSlope(int dy, int dx) { return Active::StoredSlope(dy, dx); }
// The offsets are int because a 16-bit difference of -32768 has the magnitude 32768, which int16_t
// cannot hold.
Real CourseDistance(int offsetX, int offsetY) {
  return Active::CourseDistance(offsetX, offsetY);
}
ApexOffset DoubleJumpApexOffset(Real distance, int offsetX, int offsetY, int stepX,
                                int stepY) {
  return Active::DoubleJumpApexOffset(distance, offsetX, offsetY, stepX, stepY);
}
// Equality needs a ratio that 40 bits hold exactly: 150/300 equals its stored slope 0.5, but 1/3
// is stored rounded up and so compares Above its own ratio, which makes ScanJumpVectors choose the
// record before. Callers must exclude landingOffsetX 0 first, as that scan does.
SlopeOrder CompareSlopeWithRatio(Real slope, int landingOffsetY, int landingOffsetX) {
  return Active::CompareSlopeWithRatio(slope, landingOffsetY, landingOffsetX);
}
