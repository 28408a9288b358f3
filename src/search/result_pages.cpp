// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "search/result_pages.h"
void ShowDoubleJumpPages(IntermediateRecord* const*, int) {}
