// The main route: up to three jumps placed backwards from the destination so
// that the last one lands exactly on it. Navigation computes it as a value;
// the main screen draws it.
#pragma once
#include <cstdint>
#include <optional>

#include "navigation/navigation.h"
#include "numbers/stored_real.h"
#include "services/report_entries.h"

inline constexpr int MainRouteMaxJumps = 3;

// One jump of a route: the point it starts from and the waypoint it aims at.
struct RouteJump {
  int16_t JumpPointX = 0, JumpPointY = 0;
  int16_t WaypointX = 0, WaypointY = 0;
};

struct MainRoute {
  int16_t LocationX = 0, LocationY = 0;
  int16_t DestinationX = 0, DestinationY = 0;
  Real Distance;           // location to destination
  int16_t JumpCount = 0;   // jumps the distance needs; may exceed MainRouteMaxJumps
  // In flying order; the first JumpCount are placed, and only in range.
  RouteJump Jumps[MainRouteMaxJumps];
  Real FirstLegDistance;   // location to jump point 1; the whole distance without a jump

  bool InRange() const { return JumpCount <= MainRouteMaxJumps; }
};

// Plans the route from the course's location to its destination (reading
// catsclaw.dat once per leg). Leaves the course as the placing does: the
// destination as it was, JumpCount set and, in range, the offsets, Distance,
// jump point and waypoint of the leg to jump point 1.
MainRoute PlanMainRoute(CourseState& course);

// The route as its report entry holds it; none for a route of no jump or
// out of range.
std::optional<MainRouteEntry> MainRouteReportEntry(const MainRoute& route);
