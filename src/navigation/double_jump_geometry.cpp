// The apex of the double-jump triangle over the measured course.
#include "navigation/navigation.h"
#include "numbers/course_rules.h"

void DoubleJumpApex() {
  const ApexOffset apex = DoubleJumpApexOffset(Course.Distance, Course.OffsetX, Course.OffsetY,
                                               Course.StepX, Course.StepY);
  Course.ApexX = apex.X;
  Course.ApexY = apex.Y;
}
