#include "info/tool_info.h"

#include <cstdio>
#include <cstring>

#include "os/message_text.h"
#include "os/own_window.h"
#include "services/version.h"

bool WriteToolInfo(const ToolInfo& tool, int argc, char** argv, int* status) {
  // Only argv[1] is looked at; on a false return *status is left unset.
  if (argc < 2) return false;
  const char* option = argv[1];
  if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
    std::fputs(tool.Usage, stdout);
  } else if (std::strcmp(option, "--version") == 0) {
    std::printf("%s (Cat's-Claw) %s\n", tool.Name, CatsClawVersion);
  } else {
    return false;
  }
  *status = 0;
  // Buffered text can fail as late as the flush, so success is decided here.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: cannot write to standard output\n", tool.Name);
    *status = 1;
  }
  return true;
}

int ToolUsageError(const ToolInfo& tool, const std::string& problem) {
  std::fprintf(stderr, "%s: %s\n%s", tool.Name, EscapedForMessage(problem).c_str(), tool.Usage);
  HoldOwnWindowForMessage();
  return 2;
}

int ToolFailure(const ToolInfo& tool, int status, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", tool.Name, message.c_str());
  HoldOwnWindowForMessage();
  return status;
}
