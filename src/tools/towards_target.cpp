#include "tools/towards_target.h"

#include "screen/console.h"
#include "screen/frames.h"
#include "navigation/course_offsets.h"
#include "numbers/course_rules.h"
#include "services/report.h"
#include "tools/tool_forms.h"

namespace {

// Row 6 with the distance given; also removes an error message.
void RewriteDistanceRow(Real distance) {
  MoveCursor(1, 6);
  Write("        Distance to target:  ");
  WriteReal(distance, 4, 1);
  // Blanks up to and including column 44; the cursor then wraps to row 7.
  const int row = CursorRow();
  while (CursorRow() == row && CursorColumn() <= 44) WriteChar(' ');
}

void ShowTableJump(const TableJumpResult& jump) {
  MoveCursor(28, 4);
  WriteInt(jump.WaypointX, 4);
  MoveCursor(36, 4);
  WriteInt(jump.WaypointY, 4);
  MoveCursor(28, 5);
  WriteInt(jump.LandingX, 4);
  MoveCursor(36, 5);
  WriteInt(jump.LandingY, 4);
  RewriteDistanceRow(jump.Distance);
}

// After field 4 (also after Esc there): the table jump for the course, with
// the course's signs, and the distance that remains to the target.
void ComputeTableJump(CourseState& course, const ReportTarget& report) {
  MeasureCourse(course);
  LookupJumpVector(course);
  const TableJumpResult jump = PlaceTableJump(course, course.ChosenVector);
  course.JumpPointX = jump.LandingX;
  course.JumpPointY = jump.LandingY;
  course.WaypointX = jump.WaypointX;
  course.WaypointY = jump.WaypointY;
  course.OffsetX = jump.OffsetX;
  course.OffsetY = jump.OffsetY;
  course.Distance = jump.Distance;
  ShowTableJump(jump);
  report.Append(EntryText(TowardsTargetReportEntry(jump)));
}

}  // namespace

TableJumpResult PlaceTableJump(const CourseState& course, const JumpVectorRecord& v) {
  TableJumpResult r;
  r.LocationX = course.LocationX;
  r.LocationY = course.LocationY;
  r.TargetX = course.DestinationX;
  r.TargetY = course.DestinationY;
  r.LandingX = static_cast<int16_t>(
      course.NegativeX ? course.LocationX - v.LandingOffsetX : course.LocationX + v.LandingOffsetX);
  r.LandingY = static_cast<int16_t>(
      course.NegativeY ? course.LocationY - v.LandingOffsetY : course.LocationY + v.LandingOffsetY);
  // The waypoint offsets are unsigned bytes.
  r.WaypointX = static_cast<int16_t>(
      course.NegativeX ? course.LocationX - v.WaypointOffsetX : course.LocationX + v.WaypointOffsetX);
  r.WaypointY = static_cast<int16_t>(
      course.NegativeY ? course.LocationY - v.WaypointOffsetY : course.LocationY + v.WaypointOffsetY);
  r.OffsetY = CourseOffset(r.LandingY, course.DestinationY);
  r.OffsetX = CourseOffset(r.LandingX, course.DestinationX);
  r.Distance = CourseDistance(r.OffsetX, r.OffsetY);
  return r;
}

TowardsTargetEntry TowardsTargetReportEntry(const TableJumpResult& jump) {
  return {{jump.LocationX, jump.LocationY},
          {jump.WaypointX, jump.WaypointY},
          {jump.LandingX, jump.LandingY},
          {jump.TargetX, jump.TargetY},
          jump.Distance};
}

void ComputeJumpTowardsTarget(CourseState& course, int startField, const ReportTarget& report) {
  course.OffsetX = CourseOffset(course.DestinationX, course.LocationX);
  course.OffsetY = CourseOffset(course.DestinationY, course.LocationY);
  MeasureDistance(course);
  course.WaypointX = course.LocationX;
  course.WaypointY = course.LocationY;
  DrawWorkFrame();
  DrawTowardsTargetFrame();
  ShowTowardsTargetValues(course);
  const ToolField fields[4] = {
      {31, 2, &course.LocationX},
      {39, 2, &course.LocationY},
      {31, 3, &course.DestinationX},
      {39, 3, &course.DestinationY},
  };
  RunToolFields(course, ToolForm::TowardsTarget, startField, fields,
                [&] { RewriteDistanceRow(course.Distance); },
                [&] { ComputeTableJump(course, report); });
}
