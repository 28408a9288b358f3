#pragma once
#include <cstdint>

#include "numbers/stored_real.h"

// F3: where a jump from a location with a given waypoint lands.
void ComputeDirectJump();

// The jump factor of a waypoint offset (dx, dy) within the direct jump's
// limits (numbers/jump_rules.h); 0 otherwise.
Real DirectJumpFactor(int16_t dx, int16_t dy);
// One landing coordinate: the absolute coordinate rounded (ties to even).
int16_t DirectJumpLanding(Real jumpFactor, int16_t delta, int16_t location);
