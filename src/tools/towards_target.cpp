// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "tools/towards_target.h"
void ComputeJumpTowardsTarget() {}
