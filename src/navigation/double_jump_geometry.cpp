// The apex of the double-jump triangle: two 350 LY sides over the course.
#include <cmath>
#include <numbers>

#include "navigation/navigation.h"

void DoubleJumpApex() {
  const Extended distance = Course.Distance;
  const Extended h = distance / 2;
  // The height is kept in double precision; beyond 700 LY the difference is
  // taken as positive.
  const double H = static_cast<double>(std::sqrt(std::fabs(122500.0L - h * h)));
  const Real alpha = std::atan(2.0L * static_cast<Extended>(H) / distance);
  Real beta;
  if (Course.OffsetX != 0) {
    beta = std::atan(static_cast<Extended>(Course.OffsetY) /
                     static_cast<Extended>(Course.OffsetX));
  } else {
    beta = std::numbers::pi_v<Extended> / 2.0L;
  }
  const Extended gamma = Course.StepY * static_cast<Extended>(beta) - alpha;
  Course.ApexX = static_cast<int16_t>(Course.StepX * RoundToInteger(350.0L * std::cos(gamma)) + 3);
  Course.ApexY = static_cast<int16_t>(RoundToInteger(350.0L * std::sin(gamma)) + 3);
}
