#include "shell/command_line.h"

#include <string>

#include "screen/console.h"
#include "os/files.h"
#include "os/program_end.h"
#include "services/report.h"
#include "shell/session.h"

void ReadCommandLine(int argc, char** argv) {
  const std::string option = argc > 1 ? argv[1] : "";
  // Only the two exact spellings count.
  if (option != "-f" && option != "-F") {
    WriteLn("Syntax: Catsclaw [-f Name]");
    MarkMessageAtEnd();
    Session.Leave = true;
    return;
  }
  const std::string name = argc > 2 ? argv[2] : DefaultReportName;
  ReportFilePath = ExpandPath(name);
  // An existing report grows across runs; only a missing one is made. One
  // that is there but fails the test (write-only, a FIFO) is never made
  // anew: the check below names what is wrong with it.
  if (!FileExists(name) && !ProbeFile(ReportFilePath).Opened) CreateEmptyFile(ReportFilePath);
  CheckReportFile();
  Session.Report.Enabled = true;
}
