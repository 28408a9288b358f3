// The result pages of the enhanced double-jump search.
#pragma once
#include "search/enhanced_double_jump.h"

// Shows records[0..count-1] one per page until Esc.
void ShowDoubleJumpPages(IntermediateRecord* const* records, int count);
