// Course measurement: the shared course variables and the geometry every
// calculation starts from.
#include "navigation/navigation.h"

#include <cmath>

CourseState Course;
std::string JumpVectorFilePath;

namespace {
// The slope of a course with no X difference: steeper than every jump vector.
constexpr Extended VerticalSlope = 2147483647.0L;
}  // namespace

void MeasureCourse() {
  // Differences in 16-bit arithmetic, as the coordinates are held.
  const int16_t dx = static_cast<int16_t>(Course.DestinationX - Course.LocationX);
  const int16_t dy = static_cast<int16_t>(Course.DestinationY - Course.LocationY);
  Course.NegativeX = dx < 0;
  Course.NegativeY = dy < 0;
  if (dx != 0) {
    Course.Slope = static_cast<Extended>(dy) / static_cast<Extended>(dx);
  } else {
    Course.Slope = VerticalSlope;
  }
  // Storage rounding is symmetric in the sign, so this is |dy| / |dx| stored.
  if (Course.Slope < 0) Course.Slope = -Course.Slope.Value();
  Course.StepX = Course.NegativeX ? -1 : 1;
  Course.StepY = Course.NegativeY ? -1 : 1;
  Course.OffsetX = static_cast<int16_t>(dx < 0 ? -dx : dx);
  Course.OffsetY = static_cast<int16_t>(dy < 0 ? -dy : dy);
}

void MeasureDistance() {
  const Extended x = Course.OffsetX;
  const Extended y = Course.OffsetY;
  if (Course.OffsetX != 0) {
    // Through the angle, every step in extended; only the product is stored.
    Course.Distance = x * (1.0L / std::cos(std::atan(y / x)));
  } else {
    Course.Distance = y;
  }
}
