// Runs one of the data tools of the build folder and collects what it says.
#pragma once
#include <string>

#include "support/run_program.h"

struct ToolRun {
  int Status = -1;     // exit status, -1 when the tool did not exit normally
  std::string Output;  // standard output and standard error together
};

// Runs build/`tool` with `arguments` (a shell word list, already quoted).
ToolRun RunTool(const std::string& tool, const std::string& arguments);
