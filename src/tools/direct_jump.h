#pragma once
#include <cstdint>

#include "navigation/navigation.h"
#include "numbers/stored_real.h"
#include "services/report.h"
#include "services/report_entries.h"

// F3: where a jump from a location with a given waypoint lands. Edits the
// course's location and waypoint; leaves its offsets and Distance those of
// the last landing.
// Its entries go to `report`.
void ComputeDirectJump(CourseState& course, const ReportTarget& report);

// The landing of one direct jump, with everything its screen row and its
// report entry show.
struct DirectJumpLandingResult {
  int16_t LocationX = 0, LocationY = 0;
  int16_t WaypointX = 0, WaypointY = 0;
  int16_t LandingX = 0, LandingY = 0;
  int OffsetX = 0, OffsetY = 0;  // location to landing, as magnitudes (0..32768)
  Real Distance;                     // location to landing
};
DirectJumpLandingResult LandDirectJump(int16_t locationX, int16_t locationY, int16_t waypointX,
                                       int16_t waypointY);
// The landing as its report entry holds it.
DirectJumpEntry DirectJumpReportEntry(const DirectJumpLandingResult& landing);

// The jump factor of a waypoint offset (dx, dy) within the direct jump's
// limits (numbers/jump_rules.h); 0 otherwise.
Real DirectJumpFactor(int16_t dx, int16_t dy);
// One landing coordinate: the absolute coordinate rounded (ties to even).
int16_t DirectJumpLanding(Real jumpFactor, int16_t delta, int16_t location);
