// --help and --version of the data tools, and their usage errors: help and
// version on standard output with status 0, a usage error on standard error
// with status 2.
#pragma once
#include <string>

struct ToolInfo {
  const char* Name;   // the program's name, "catsclaw-table"
  const char* Usage;  // the usage text, ending with a line feed
};

// When argv[1] is --help or --version (or -h), writes the text to standard
// output and returns true with *status 0 (1 when standard output failed).
bool WriteToolInfo(const ToolInfo& tool, int argc, char** argv, int* status);

// "NAME: problem" and the usage text on standard error; returns 2. The
// problem's control bytes are escaped as in every message of ours.
int ToolUsageError(const ToolInfo& tool, const std::string& problem);

// "NAME: message" on standard error; returns `status`. The message is shown
// as it is: its paths are escaped already (ShownPath, tool_files.h).
int ToolFailure(const ToolInfo& tool, int status, const std::string& message);
