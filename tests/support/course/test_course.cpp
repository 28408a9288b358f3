// The course of a test that runs a layer below the shell: the program's one
// course belongs to the shell (shell/course.cpp), which these tests do not
// link; they hand this one to the calculations and screens they run. A test
// that links the shell uses the shell's own, and this one is never linked
// in beside it.
#include "support/course.h"

CourseState Course;
