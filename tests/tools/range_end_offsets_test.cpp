// Jumps that land across the end of the 16-bit range: the landing wraps, and
// its offsets are the magnitudes of the 16-bit differences, never negative.
#include <gtest/gtest.h>

#include "navigation/navigation.h"
#include "tools/direct_jump.h"
#include "tools/towards_target.h"

namespace {

TEST(RangeEndOffsets, ADirectJumpAcrossTheEndMeasuresItsLength) {
  // 32700 + 350 wraps to -32486; the jump is still 350 LY long.
  const DirectJumpLandingResult r = LandDirectJump(32700, 0, 32767, 0);
  EXPECT_EQ(r.LandingX, -32486);
  EXPECT_EQ(r.OffsetX, 350);
  EXPECT_EQ(r.Distance.Value(), 350);
}

TEST(RangeEndOffsets, ATableJumpPastTheTargetAcrossTheEndMeasuresWhatRemains) {
  // From 32500 towards 32767: the 350 LY jump lands at 32850, wrapped
  // -32686, 83 LY beyond the target.
  CourseState course;
  course.LocationX = 32500;
  course.DestinationX = 32767;
  MeasureCourse(course);
  const TableJumpResult r = PlaceTableJump(course, JumpVectorRecord{50, 0, 350, 0});
  EXPECT_EQ(r.LandingX, -32686);
  EXPECT_EQ(r.OffsetX, 83);
  EXPECT_EQ(r.Distance.Value(), 83);
}

}  // namespace
