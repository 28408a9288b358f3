// The main screen and its coordinate entry, the hub of every function key.
#pragma once
#include <cstdint>

void ShowMainScreen();
int16_t EditCoordinate(int16_t previousValue);
