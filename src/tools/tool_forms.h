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

// One field of a tool form: the cell of its last column (relative to the
// work window) and the course variable it edits.
struct ToolField {
  int Column;
  int Row;
  int16_t* Variable;
};

// The field loop of both tools: while LeaveFlag is clear, edit the field
// ActiveField names, store it, run afterField (fields 1 to 3) and move on;
// after field 4 ActiveField becomes 1 and computeResult runs. Returns when
// LeaveFlag is set; the tool clears it.
void RunToolFields(const ToolField (&fields)[4], void (*afterField)(),
                   void (*computeResult)());
