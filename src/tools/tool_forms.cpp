// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "tools/tool_forms.h"
bool TargetToolActive = false;
void DrawDirectJumpFrame() {}
void DrawTowardsTargetFrame() {}
void ShowDirectJumpValues() {}
void ShowTowardsTargetValues() {}
int16_t EditFieldValue(int16_t oldValue) { return oldValue; }
