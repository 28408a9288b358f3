// The planet selection screen in the work frame (F1).
#pragma once
#include <cstdint>

#include "navigation/navigation.h"

// Lets the user pick a planet by id; returns its X or Y (by ActiveField) and
// fills the course's location or destination/waypoint pair, or returns 0 on
// Esc.
int16_t SelectPlanet(CourseState& course);
void ShowPlanetEntry(int16_t id);
