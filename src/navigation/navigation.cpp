// Course measurement: the course variables and the geometry every
// calculation starts from.
#include "navigation/navigation.h"

#include "navigation/course_offsets.h"
#include "numbers/course_rules.h"

std::string JumpVectorFilePath;

void MeasureCourse(CourseState& course) {
  // Differences in 16-bit arithmetic, as the coordinates are held.
  const int16_t dx = static_cast<int16_t>(course.DestinationX - course.LocationX);
  const int16_t dy = static_cast<int16_t>(course.DestinationY - course.LocationY);
  course.NegativeX = dx < 0;
  course.NegativeY = dy < 0;
  course.Slope = StoredSlope(dy, dx);
  course.StepX = course.NegativeX ? -1 : 1;
  course.StepY = course.NegativeY ? -1 : 1;
  course.OffsetX = AbsoluteOffset(dx);
  course.OffsetY = AbsoluteOffset(dy);
}

void MeasureDistance(CourseState& course) {
  course.Distance = CourseDistance(course.OffsetX, course.OffsetY);
}
