// The apex of the double-jump triangle over the measured course.
#include "navigation/navigation.h"
#include "numbers/course_rules.h"

void DoubleJumpApex(CourseState& course) {
  const ApexOffset apex = DoubleJumpApexOffset(course.Distance, course.OffsetX, course.OffsetY,
                                               course.StepX, course.StepY);
  course.ApexX = apex.X;
  course.ApexY = apex.Y;
}
