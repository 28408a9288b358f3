#include "tools/direct_jump.h"

#include <cstdlib>

#include "console/console.h"
#include "console/frames.h"
#include "navigation/course_offsets.h"
#include "navigation/navigation.h"
#include "numbers/jump_rules.h"
#include "services/report.h"
#include "services/report_entries.h"
#include "services/shell_state.h"
#include "tools/tool_forms.h"

namespace {

Real JumpFactor;

void BlankMessageRow() {
  MoveCursor(1, 6);
  for (int i = 0; i < 44; ++i) WriteChar(' ');
}

void ReportDirectJump(int16_t landingX, int16_t landingY) {
  DirectJumpEntry entry;
  entry.Location = {Course.LocationX, Course.LocationY};
  entry.Waypoint = {Course.WaypointX, Course.WaypointY};
  entry.Landing = {landingX, landingY};
  entry.Distance = Course.Distance;
  AppendReportEntry(EntryText(entry));
}

// After field 4 (also after Esc there): landing point, its offsets and
// distance, the report entry.
void ComputeLanding() {
  const int16_t dx = static_cast<int16_t>(Course.WaypointX - Course.LocationX);
  const int16_t dy = static_cast<int16_t>(Course.WaypointY - Course.LocationY);
  JumpFactor = DirectJumpFactor(dx, dy);
  const int16_t landingX = DirectJumpLanding(JumpFactor, dx, Course.LocationX);
  const int16_t landingY = DirectJumpLanding(JumpFactor, dy, Course.LocationY);
  MoveCursor(28, 5);
  WriteInt(landingX, 4);
  MoveCursor(36, 5);
  WriteInt(landingY, 4);
  Course.OffsetX = CourseOffset(Course.LocationX, landingX);
  Course.OffsetY = CourseOffset(Course.LocationY, landingY);
  MeasureDistance();
  if (Shell.ReportEnabled) ReportDirectJump(landingX, landingY);
}

}  // namespace

Real DirectJumpFactor(int16_t dx, int16_t dy) {
  if (!WithinDirectJumpLimits(dx, dy)) return Real(0.0L);
  return JumpFactorForOffset(dx, dy);
}

int16_t DirectJumpLanding(Real jumpFactor, int16_t delta, int16_t location) {
  return static_cast<int16_t>(DirectLandingCoordinate(jumpFactor, delta, location));
}

void ComputeDirectJump() {
  Shell.ActiveField = 1;
  // The waypoint starts on the location.
  Course.WaypointX = Course.LocationX;
  Course.WaypointY = Course.LocationY;
  DrawWorkFrame();
  DrawDirectJumpFrame();
  ShowDirectJumpValues();
  static const ToolField fields[4] = {
      {31, 3, &Course.LocationX},
      {39, 3, &Course.LocationY},
      {31, 4, &Course.WaypointX},
      {39, 4, &Course.WaypointY},
  };
  RunToolFields(fields, BlankMessageRow, ComputeLanding);
  Shell.LeaveFlag = false;
}
