#include "tools/towards_target.h"

#include <cstdlib>

#include "console/console.h"
#include "console/frames.h"
#include "navigation/course_offsets.h"
#include "navigation/navigation.h"
#include "services/report.h"
#include "services/report_entries.h"
#include "services/shell_state.h"
#include "tools/tool_forms.h"

namespace {

// Row 6 with the last computed Distance; also removes an error message.
void RewriteDistanceRow() {
  MoveCursor(1, 6);
  Write("        Distance to target:  ");
  WriteReal(Course.Distance, 4, 1);
  // Blanks up to and including column 44; the cursor then wraps to row 7.
  const int row = CursorRow();
  while (CursorRow() == row && CursorColumn() <= 44) WriteChar(' ');
}

void ReportJumpTowardsTarget() {
  TowardsTargetEntry entry;
  entry.Location = {Course.LocationX, Course.LocationY};
  entry.Waypoint = {Course.WaypointX, Course.WaypointY};
  entry.Landing = {Course.JumpPointX, Course.JumpPointY};
  entry.Target = {Course.DestinationX, Course.DestinationY};
  entry.Distance = Course.Distance;
  AppendReportEntry(EntryText(entry));
}

// After field 4 (also after Esc there): the table jump for the course, with
// the course's signs, and the distance that remains to the target.
void ComputeTableJump() {
  MeasureCourse();
  LookupJumpVector();
  const JumpVectorRecord& v = Course.ChosenVector;
  Course.JumpPointX = static_cast<int16_t>(
      Course.NegativeX ? Course.LocationX - v.LandingOffsetX : Course.LocationX + v.LandingOffsetX);
  Course.JumpPointY = static_cast<int16_t>(
      Course.NegativeY ? Course.LocationY - v.LandingOffsetY : Course.LocationY + v.LandingOffsetY);
  // The waypoint offsets are unsigned bytes.
  Course.WaypointX = static_cast<int16_t>(
      Course.NegativeX ? Course.LocationX - v.WaypointOffsetX : Course.LocationX + v.WaypointOffsetX);
  Course.WaypointY = static_cast<int16_t>(
      Course.NegativeY ? Course.LocationY - v.WaypointOffsetY : Course.LocationY + v.WaypointOffsetY);
  MoveCursor(28, 4);
  WriteInt(Course.WaypointX, 4);
  MoveCursor(36, 4);
  WriteInt(Course.WaypointY, 4);
  MoveCursor(28, 5);
  WriteInt(Course.JumpPointX, 4);
  MoveCursor(36, 5);
  WriteInt(Course.JumpPointY, 4);
  Course.OffsetY = CourseOffset(Course.JumpPointY, Course.DestinationY);
  Course.OffsetX = CourseOffset(Course.JumpPointX, Course.DestinationX);
  MeasureDistance();
  RewriteDistanceRow();
  if (Shell.ReportEnabled) ReportJumpTowardsTarget();
}

}  // namespace

void ComputeJumpTowardsTarget() {
  TargetToolActive = true;
  Course.OffsetX = CourseOffset(Course.DestinationX, Course.LocationX);
  Course.OffsetY = CourseOffset(Course.DestinationY, Course.LocationY);
  MeasureDistance();
  Course.WaypointX = Course.LocationX;
  Course.WaypointY = Course.LocationY;
  DrawWorkFrame();
  DrawTowardsTargetFrame();
  ShowTowardsTargetValues();
  // ActiveField is not reset: the form starts on the main screen's field,
  // since both forms edit the same variables in the same order.
  static const ToolField fields[4] = {
      {31, 2, &Course.LocationX},
      {39, 2, &Course.LocationY},
      {31, 3, &Course.DestinationX},
      {39, 3, &Course.DestinationY},
  };
  RunToolFields(fields, RewriteDistanceRow, ComputeTableJump);
  TargetToolActive = false;
  Shell.LeaveFlag = false;
}
