#pragma once
#include <cstdint>

#include "navigation/navigation.h"
#include "numbers/jump_vector_record.h"
#include "numbers/stored_real.h"
#include "services/report.h"
#include "services/report_entries.h"

// F4: one table jump from the location towards a target. Edits the course's
// location and destination (the target); leaves the course as the last
// table jump does: measured towards the target, its vector chosen, jump
// point and waypoint placed, offsets and Distance from the landing to the
// target. The form starts on field `startField` (the main screen's field:
// both forms edit the same variables in the same order); its entries go to
// `report`.
void ComputeJumpTowardsTarget(CourseState& course, int startField, const ReportTarget& report);

// One table jump towards a target, with everything its rows and its report
// entry show.
struct TableJumpResult {
  int16_t LocationX = 0, LocationY = 0;
  int16_t TargetX = 0, TargetY = 0;
  int16_t WaypointX = 0, WaypointY = 0;
  int16_t LandingX = 0, LandingY = 0;
  int OffsetX = 0, OffsetY = 0;  // landing to target, as magnitudes (0..32768)
  Real Distance;                     // landing to target
};
// The jump of `vector` (the table's for the measured course) from the
// course's location, with the course's signs.
TableJumpResult PlaceTableJump(const CourseState& course, const JumpVectorRecord& vector);
// The jump as its report entry holds it.
TowardsTargetEntry TowardsTargetReportEntry(const TableJumpResult& jump);
