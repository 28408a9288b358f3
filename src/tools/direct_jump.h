#pragma once
#include <cstdint>

#include "navigation/number_model.h"

// F3: where a jump from a location with a given waypoint lands.
void ComputeDirectJump();

// 350 / n for a waypoint offset (dx, dy) that gives a jump (|dy| <= 140,
// |dx| <= 160, length above 21), n the length rounded; 0 otherwise.
Real DirectJumpFactor(int16_t dx, int16_t dy);
// One landing coordinate: the absolute coordinate rounded (ties to even).
int16_t DirectJumpLanding(Real jumpFactor, int16_t delta, int16_t location);
