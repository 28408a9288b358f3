/*
 * Provides the storage behind the extern Course that the main screen edits.
 */
#include "shell/course.h"

CourseState Course;
