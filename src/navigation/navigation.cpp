// Course measurement: the shared course variables and the geometry every
// calculation starts from.
#include "navigation/navigation.h"

#include "navigation/course_offsets.h"
#include "numbers/course_rules.h"

CourseState Course;
std::string JumpVectorFilePath;

void MeasureCourse() {
  // Differences in 16-bit arithmetic, as the coordinates are held.
  const int16_t dx = static_cast<int16_t>(Course.DestinationX - Course.LocationX);
  const int16_t dy = static_cast<int16_t>(Course.DestinationY - Course.LocationY);
  Course.NegativeX = dx < 0;
  Course.NegativeY = dy < 0;
  Course.Slope = StoredSlope(dy, dx);
  Course.StepX = Course.NegativeX ? -1 : 1;
  Course.StepY = Course.NegativeY ? -1 : 1;
  Course.OffsetX = AbsoluteOffset(dx);
  Course.OffsetY = AbsoluteOffset(dy);
}

void MeasureDistance() { Course.Distance = CourseDistance(Course.OffsetX, Course.OffsetY); }
