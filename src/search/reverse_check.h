// F5: the reverse jump check and the planet scan it shares with F6.
#pragma once
#include <cstdint>

#include "navigation/navigation.h"
#include "universe/planet_table.h"

// Room for every planet: a scan never drops one, and the report and the
// enhanced search see them all.
inline constexpr int ReachableListSize = PlanetCount;
// Ids of the planets the last scan found, in increasing order from entry 1;
// 0 marks the first empty entry and every one after it.
extern int16_t ReachableList[ReachableListSize + 1];

// Lists every planet one exact jump from (x, y) can reach: a row per planet
// at the cursor and a closing "..." line; refills ReachableList. Leaves the
// course's OffsetX, OffsetY, Distance (of planet 500) and WaypointX,
// WaypointY (of the last waypoint search) as a measurement of every planet
// in turn would.
void ScanReachablePlanets(CourseState& course, int16_t x, int16_t y);
// The F5 tool: the verdict for the destination, the planet list, the report
// entries and a key wait, in the window and colours in force.
void ReverseJumpCheck(CourseState& course);

// False only when the offsets surely give a Distance outside the single-jump
// ring (342 < Distance < 358); integer arithmetic alone.
bool MayLieInRing(int16_t offsetX, int16_t offsetY);
