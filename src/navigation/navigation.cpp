// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "navigation/navigation.h"
CourseState Course;
std::string JumpVectorFilePath;
void MeasureCourse() {}
void MeasureDistance() {}
void LookupJumpVector() {}
void PlaceLastJump() {}
bool FindExactWaypoint(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) { return false; }
void DoubleJumpApex() {}
