// F5: the reverse jump check and the planet scan it shares with F6.
#pragma once
#include <cstdint>

inline constexpr int ReachableListSize = 15;
// Ids of the planets the last scan found, entries 1..15; 0 marks an empty one.
extern int16_t ReachableList[ReachableListSize + 1];

// Lists every planet one exact jump from (x, y) can reach: a row per planet
// at the cursor and a closing "..." line; refills ReachableList (the lowest
// fifteen ids). Leaves OffsetX, OffsetY, Distance (of planet 500) and
// WaypointX, WaypointY (of the last waypoint search) as a measurement of
// every planet in turn would.
void ScanReachablePlanets(int16_t x, int16_t y);
// The F5 tool: the verdict for the destination, the planet list, the report
// entries and a key wait, in the window and colours in force.
void ReverseJumpCheck();

// False only when the offsets surely give a Distance outside the single-jump
// ring (342 < Distance < 358); integer arithmetic alone.
bool MayLieInRing(int16_t offsetX, int16_t offsetY);
