// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "tools/direct_jump.h"
void ComputeDirectJump() {}
