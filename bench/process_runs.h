// Whole-program runs: the built program started with fork and exec in a data
// folder, its key codes on standard input (stream mode), its screen output
// discarded.
#pragma once
#include <string>

struct ProcessRun {
  int Status = -1;          // exit status, -1 when it did not exit normally
  double Seconds = 0;       // wall time from fork to the end of wait
  double CpuSeconds = 0;    // the child's CPU time, user and system
  long PeakMemoryKb = 0;    // maximum resident set size of the child
};

ProcessRun RunProgramOnce(const std::string& program, const std::string& folder,
                          const std::string& input);
