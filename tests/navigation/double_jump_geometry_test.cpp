// The apex of the double-jump triangle over a measured course.
#include <gtest/gtest.h>

#include "navigation/navigation.h"
#include "navigation_fixtures.h"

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
  };
  for (const auto& c : cases) {
    ResetNavigation();
    Course.LocationX = 1000;
    Course.LocationY = 1000;
    Course.DestinationX = static_cast<int16_t>(1000 + c.dx);
    Course.DestinationY = static_cast<int16_t>(1000 + c.dy);
    MeasureCourse();
    MeasureDistance();
    DoubleJumpApex();
    EXPECT_EQ(Course.ApexX, c.apexX) << c.dx << "," << c.dy;
    EXPECT_EQ(Course.ApexY, c.apexY) << c.dx << "," << c.dy;
  }
}

}  // namespace
