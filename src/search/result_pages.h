// The result pages of the enhanced double-jump search.
#pragma once
#include "search/enhanced_double_jump.h"

// Header in the current (main) window, then the work frame with one record
// per page until Esc; returns at once after the header when count is 0.
// Records are only read.
void ShowDoubleJumpPages(const CourseState& course, IntermediateRecord* const* records,
                         int count);

// The two ends without pages, each a message in the work window below the
// search's notice that waits for a key (both codes of an extended key):
// the course lies outside the 5..731 LY the search covers ...
void ShowCourseOutsideSearch(const CourseState& course);
// ... or the search stored no intermediate point. Draws the pages' header
// first, as the pages would.
void ShowNothingFound(const CourseState& course);
