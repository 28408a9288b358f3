// The apex of the double-jump triangle over a measured course.
#include <gtest/gtest.h>

#include "navigation/navigation.h"
#include "support/navigation_fixtures.h"
#include "support/course.h"

namespace {

TEST(DoubleJumpApex, WorkedCourses) {
  const struct {
    int16_t dx, dy;
    int16_t apexX, apexY;
  } cases[] = {
      {0, 600, 183, 303},    {0, -600, -177, -297}, {700, 0, 353, 3},
      {420, 560, 213, 283},  {600, 0, 303, -177},   {-600, 0, -297, -177},
      {300, 400, 349, 56},   {-300, -400, 49, -344}, {701, 0, 353, -16},
      {731, 0, 339, -94},
      // Along an axis the apex can sit on a half LY: for an odd course along X,
      // 350 cos(alpha) is h, a half, and for a course of 1 LY 350 sin(gamma)
      // is a half. Only the storage rounding of the angles (within 10^-9 of
      // the half, far above the precision of the evaluation) decides them.
      {699, 0, 352, -16},    {-699, 0, -346, -16},  {689, 0, 348, -59},
      {-689, 0, -342, -59},  {1, 0, 3, -347},       {0, -1, -347, 2},
  };
  for (const auto& c : cases) {
    ResetNavigation();
    Course.LocationX = 1000;
    Course.LocationY = 1000;
    Course.DestinationX = static_cast<int16_t>(1000 + c.dx);
    Course.DestinationY = static_cast<int16_t>(1000 + c.dy);
    MeasureCourse(Course);
    MeasureDistance(Course);
    DoubleJumpApex(Course);
    EXPECT_EQ(Course.ApexX, c.apexX) << c.dx << "," << c.dy;
    EXPECT_EQ(Course.ApexY, c.apexY) << c.dx << "," << c.dy;
  }
}

}  // namespace
