// The main window with its route labels, as the main screen leaves it before
// a route: shared by the tests of planning a route and of drawing it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "navigation/navigation.h"

// The blanks of the main screen the route is written into (main window
// rows 6 to 14).
extern const char* const RouteLabels[9];

// A table of real landings: each record's landing offset is where a jump
// with its waypoint offset lands.
extern const std::vector<JumpVectorRecord> RouteTable;

// The main window yellow on blue with its labels, RouteTable in use and the
// course from (fromX, fromY) to (toX, toY) in CourseState.
void StartMainWindow(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY);

// Row `row` of the main window (47 columns), trailing blanks cut.
std::string WindowRow(int row);
