// Offsets, directions, slope and distance of a course.
#include <gtest/gtest.h>

#include <cmath>

#include "navigation/navigation.h"
#include "support/navigation_fixtures.h"
#include "support/course.h"

namespace {

struct CourseCase {
  int16_t fromX, fromY, toX, toY;
  int offsetX, offsetY;
  bool negativeX, negativeY;
  long double slope;     // as stored
  long double distance;  // as stored
};

TEST(MeasureCourse, OffsetsFlagsStepsSlopeAndDistance) {
  const CourseCase cases[] = {
      // Location equal to destination: the vertical slope, distance 0.
      {500, 500, 500, 500, 0, 0, false, false, 2147483647.0L, 0},
      // Straight towards smaller Y.
      {1000, 1000, 1000, 700, 0, 300, false, true, 2147483647.0L, 300},
      // Towards smaller X with no Y difference: slope 0, never negative.
      {1000, 1000, 658, 1000, 342, 0, true, false, 0, 342},
      {1000, 1000, 1000, 1342, 0, 342, false, false, 2147483647.0L, 342},
      {1000, 1000, 1210, 1280, 210, 280, false, false, Real(280.0L / 210.0L), 350},
      {1000, 1000, 997, 996, 3, 4, true, true, Real(4.0L / 3.0L), 5},
      {0, 0, -300, 400, 300, 400, true, false, Real(400.0L / 300.0L), 500},
      // The ends of the 16-bit range: the difference -32768 (also 32768
      // wrapped) has the magnitude 32768, never a negative offset.
      {0, 100, -32768, 100, 32768, 0, true, false, 0, 32768},
      {-32768, 100, 0, 100, 32768, 0, true, false, 0, 32768},
      {0, 0, -32768, -32768, 32768, 32768, true, true, 1, Real(32768 * std::sqrt(2.0L))},
      {32767, 0, -32768, 5, 1, 5, false, false, 5, Real(std::sqrt(26.0L))},
  };
  for (const CourseCase& c : cases) {
    ResetNavigation();
    Course.LocationX = c.fromX;
    Course.LocationY = c.fromY;
    Course.DestinationX = c.toX;
    Course.DestinationY = c.toY;
    MeasureCourse(Course);
    MeasureDistance(Course);
    SCOPED_TRACE(testing::Message() << c.toX - c.fromX << "," << c.toY - c.fromY);
    EXPECT_EQ(Course.OffsetX, c.offsetX);
    EXPECT_EQ(Course.OffsetY, c.offsetY);
    EXPECT_EQ(Course.NegativeX, c.negativeX);
    EXPECT_EQ(Course.NegativeY, c.negativeY);
    EXPECT_EQ(Course.StepX, c.negativeX ? -1 : 1);
    EXPECT_EQ(Course.StepY, c.negativeY ? -1 : 1);
    EXPECT_EQ(Course.Slope.Value(), c.slope);
    EXPECT_EQ(Course.Distance.Value(), c.distance);
    // The invariant that ties the offsets back to the coordinates, in 16 bits.
    EXPECT_EQ(static_cast<int16_t>(Course.LocationX + Course.StepX * Course.OffsetX),
              Course.DestinationX);
    EXPECT_EQ(static_cast<int16_t>(Course.LocationY + Course.StepY * Course.OffsetY),
              Course.DestinationY);
  }
}

TEST(MeasureCourse, SlopesOfAThirdAndASeventhKeepTheirStorageRounding) {
  ResetNavigation();
  Course.DestinationX = -3;
  Course.DestinationY = 1;
  MeasureCourse(Course);
  EXPECT_EQ(Course.Slope.Value(), Real(1.0L / 3.0L).Value());
  EXPECT_GT(Course.Slope.Value(), 1.0L / 3.0L);
  Course.DestinationX = 7;
  Course.DestinationY = -1;
  MeasureCourse(Course);
  EXPECT_EQ(Course.Slope.Value(), Real(1.0L / 7.0L).Value());
  EXPECT_LT(Course.Slope.Value(), 1.0L / 7.0L);
}

TEST(MeasureDistance, UsesTheOffsetsAloneWhateverTheCoordinatesHold) {
  ResetNavigation();
  Course.LocationX = 1;
  Course.DestinationX = 2000;
  const struct {
    int16_t x, y;
    long double distance;
  } cases[] = {{210, 280, 350}, {280, 210, 350}, {3, 4, 5}, {342, 0, 342}, {0, 342, 342},
               {0, 0, 0},       {420, 560, 700}, {300, 400, 500}};
  for (const auto& c : cases) {
    Course.OffsetX = c.x;
    Course.OffsetY = c.y;
    MeasureDistance(Course);
    EXPECT_EQ(Course.Distance.Value(), c.distance) << c.x << "," << c.y;
  }
  // A pair whose length is not whole: the stored value nearest the length.
  Course.OffsetX = 300;
  Course.OffsetY = 180;
  MeasureDistance(Course);
  EXPECT_NEAR(static_cast<double>(Course.Distance.Value()), 349.857113690718, 1e-9);
}

}  // namespace
