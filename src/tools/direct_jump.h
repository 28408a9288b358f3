#pragma once
// F3: where a jump from a location with a given waypoint lands.
void ComputeDirectJump();
