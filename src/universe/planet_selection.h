// The planet selection screen in the work frame (F1).
#pragma once
#include <cstdint>

#include "navigation/navigation.h"

// Lets the user pick a planet by id for the field `field` (1 location X,
// 2 location Y, 3 and 4 the other pair's X and Y); returns its X or Y (by
// the field) and fills the course's location or destination/waypoint pair,
// or returns 0 on Esc.
int16_t SelectPlanet(CourseState& course, int field);
void ShowPlanetEntry(int16_t id);
