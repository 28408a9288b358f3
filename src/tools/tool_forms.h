// The two tool forms in the work frame and their shared field entry.
#pragma once
#include <cstdint>
#include <functional>

#include "navigation/navigation.h"

// Which of the two forms a field loop runs: they edit the same variables
// in the same order but the last two fields of Jump Towards Target are the
// destination, those of Direct Jump the waypoint.
enum class ToolForm { DirectJump, TowardsTarget };

// The form's labels, written from the cursor (the work window's top-left)
// in the colours in force; no line end after the last row.
void DrawDirectJumpFrame();
void DrawTowardsTargetFrame();
// The form's values from the course into its fields; results not computed
// yet show 0 (the target form also writes the Distance row).
void ShowDirectJumpValues(const CourseState& course);
void ShowTowardsTargetValues(const CourseState& course);
// The entry of one form field, with the cursor on the field's last column
// (tools/field_entry.h has its rules; the error line is on row 6, and Esc
// writes the old value right-aligned) of field `field` (1..4). F1 picks a
// planet, redraws the form and ends the entry with the planet's
// coordinate; other extended keys are ignored.
struct FieldOutcome {
  int16_t Value = 0;    // the field's new value
  bool Leave = false;   // ended with Esc: the form is left
  bool Picked = false;  // ended by F1 (a planet picked or not): the loop goes on from field 2
};
FieldOutcome EditFieldValue(CourseState& course, ToolForm form, int field, int16_t oldValue);

// One field of a tool form: the cell of its last column (relative to the
// work window) and the course variable it edits.
struct ToolField {
  int Column;
  int Row;
  int16_t* Variable;
};

// The field loop of both tools, from field `startField`: edit the field,
// store it, run afterField (fields 1 to 3) and move on; after field 4 the
// loop goes back to field 1 and computeResult runs. Returns once an entry
// ended with Esc (after storing that field and running what follows it).
void RunToolFields(CourseState& course, ToolForm form, int startField,
                   const ToolField (&fields)[4],
                   const std::function<void()>& afterField,
                   const std::function<void()>& computeResult);
