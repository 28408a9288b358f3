// The shell's flags, shared by the main screen, the planet selection and the
// tool forms.
#pragma once
#include <cstdint>

struct ShellState {
  int16_t ActiveField = 1;   // main or tool field edited next, 1..4
  bool LeaveFlag = false;    // ends the current entry loop
  bool FilesMissing = false; // a data file was not found at start-up
  bool ReportEnabled = false;
};

extern ShellState Shell;
