// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "shell/main_screen.h"
void ShowMainScreen() {}
int16_t EditCoordinate(int16_t previousValue) { return previousValue; }
