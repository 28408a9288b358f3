// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "tools/double_jump.h"
void ComputeDoubleJump() {}
void ShowScanningNotice() {}
