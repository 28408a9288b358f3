#include "tools/direct_jump.h"

#include "screen/console.h"
#include "screen/frames.h"
#include "navigation/course_offsets.h"
#include "numbers/course_rules.h"
#include "numbers/jump_rules.h"
#include "services/report.h"
#include "tools/tool_forms.h"

namespace {

// Erases the error line a field entry may have left on this row; its visible text ends at column
// 41, so 44 blanks cover it.
void BlankMessageRow() {
  MoveCursor(1, 6);
  for (int i = 0; i < 44; ++i) WriteChar(' ');
}

void ShowLanding(const DirectJumpLandingResult& landing) {
  MoveCursor(28, 5);
  WriteInt(landing.LandingX, 4);
  MoveCursor(36, 5);
  WriteInt(landing.LandingY, 4);
}

// After field 4 (also after Esc there): landing point, its offsets and
// distance, the report entry.
void ComputeLanding(CourseState& course, const ReportTarget& report) {
  const DirectJumpLandingResult landing =
      LandDirectJump(course.LocationX, course.LocationY, course.WaypointX, course.WaypointY);
  ShowLanding(landing);
  course.OffsetX = landing.OffsetX;
  course.OffsetY = landing.OffsetY;
  course.Distance = landing.Distance;
  report.Append(EntryText(DirectJumpReportEntry(landing)));
}

}  // namespace

DirectJumpLandingResult LandDirectJump(int16_t locationX, int16_t locationY, int16_t waypointX,
                                       int16_t waypointY) {
  DirectJumpLandingResult r;
  r.LocationX = locationX;
  r.LocationY = locationY;
  r.WaypointX = waypointX;
  r.WaypointY = waypointY;
  // Typed coordinates stay below 3200, so their difference lies within -3199 to 3199 and fits the
  // 16-bit type.
  const int16_t dx = static_cast<int16_t>(waypointX - locationX);
  const int16_t dy = static_cast<int16_t>(waypointY - locationY);
  const Real jumpFactor = DirectJumpFactor(dx, dy);
  r.LandingX = DirectJumpLanding(jumpFactor, dx, locationX);
  r.LandingY = DirectJumpLanding(jumpFactor, dy, locationY);
  // Measured to the rounded landing, not to the waypoint, so the distance agrees with the
  // coordinates shown.
  r.OffsetX = CourseOffset(locationX, r.LandingX);
  r.OffsetY = CourseOffset(locationY, r.LandingY);
  r.Distance = CourseDistance(r.OffsetX, r.OffsetY);
  return r;
}

DirectJumpEntry DirectJumpReportEntry(const DirectJumpLandingResult& landing) {
  return {{landing.LocationX, landing.LocationY},
          {landing.WaypointX, landing.WaypointY},
          {landing.LandingX, landing.LandingY},
          landing.Distance};
}

Real DirectJumpFactor(int16_t dx, int16_t dy) {
  if (!WithinDirectJumpLimits(dx, dy)) return Real(0.0L);
  return JumpFactorForOffset(dx, dy);
}

int16_t DirectJumpLanding(Real jumpFactor, int16_t delta, int16_t location) {
  return static_cast<int16_t>(DirectLandingCoordinate(jumpFactor, delta, location));
}

void ComputeDirectJump(CourseState& course, const ReportTarget& report) {
  // The waypoint starts on the location.
  course.WaypointX = course.LocationX;
  course.WaypointY = course.LocationY;
  DrawWorkFrame();
  DrawDirectJumpFrame();
  ShowDirectJumpValues(course);
  const ToolField fields[4] = {
      {31, 3, &course.LocationX},
      {39, 3, &course.LocationY},
      {31, 4, &course.WaypointX},
      {39, 4, &course.WaypointY},
  };
  RunToolFields(course, ToolForm::DirectJump, 1, fields, BlankMessageRow,
                [&] { ComputeLanding(course, report); });
}
