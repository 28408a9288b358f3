#include "shell/command_line.h"

#include <string>

#include "screen/console.h"
#include "os/files.h"
#include "os/program_end.h"
#include "services/report.h"
#include "shell/session.h"

bool ReadCommandLine(int argc, char** argv) {
  const std::string option = argc > 1 ? argv[1] : "";
  // Only the two exact spellings count.
  if (option != "-f" && option != "-F") {
    WriteLn("Syntax: Catsclaw [-f Name]");
    MarkMessageAtEnd();
    Session.Leave = true;
    return false;
  }
  const std::string name = argc > 2 ? argv[2] : DefaultReportName;
  ReportFilePath = ExpandPath(name);
  CreateMissingReport(name);
  CheckReportFile();
  Session.Report.Enabled = true;
  return true;
}
