// The one course of the program: the main screen's four coordinates and
// what the calculations leave on it. The shell holds it and hands it to the
// screens and calculations it runs.
#pragma once
#include "navigation/navigation.h"

extern CourseState Course;
