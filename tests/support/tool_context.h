// What the shell hands the screens below it (the field a form starts on,
// where the report entries go), as the tests of those screens give it.
#pragma once
#include <cstdint>

#include "services/report.h"

struct ToolContext {
  int16_t ActiveField = 1;
  ReportTarget Report;
};

extern ToolContext Context;
