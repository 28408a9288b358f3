// The result pages of the enhanced double-jump search.
#pragma once
#include "search/enhanced_double_jump.h"

// Header in the current (main) window, then the work frame with one record
// per page until Esc; returns at once after the header when count is 0.
// Records are only read.
void ShowDoubleJumpPages(IntermediateRecord* const* records, int count);
