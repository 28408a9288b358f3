// The two tool forms in the work frame and their shared field entry.
#pragma once
#include <cstdint>

// Set while the Jump Towards Target tool runs; tells the forms apart.
extern bool TargetToolActive;

void DrawDirectJumpFrame();
void DrawTowardsTargetFrame();
void ShowDirectJumpValues();
void ShowTowardsTargetValues();
int16_t EditFieldValue(int16_t oldValue);
