// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "search/enhanced_double_jump.h"
void EnhancedDoubleJump() {}
