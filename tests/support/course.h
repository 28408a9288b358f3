// The course the tests hand to the calculations and screens: the shell's own
// where a test links the shell, otherwise the one of support/course/.
#pragma once
#include "navigation/navigation.h"

extern CourseState Course;
