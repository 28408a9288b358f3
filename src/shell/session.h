// What the shell keeps between its screens during a run: the main field
// edited next, whether the run ends, whether a data file was missing, and
// where the screens' report entries go. Only the shell writes it; the
// screens below get what they need of it as arguments.
#pragma once
#include <cstdint>

#include "services/report.h"

struct ShellSession {
  int16_t ActiveField = 1;    // the main field edited next, 1..4
  bool Leave = false;         // the main loop ends
  bool FilesMissing = false;  // a data file was not found at start-up
  ReportTarget Report;        // enabled by -f
};

extern ShellSession Session;
