// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "search/reverse_check.h"
int16_t ReachableList[ReachableListSize + 1];
void ScanReachablePlanets(int16_t, int16_t) {}
void ReverseJumpCheck() {}
