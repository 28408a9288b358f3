#pragma once
// F4: one table jump from the location towards a target.
void ComputeJumpTowardsTarget();
