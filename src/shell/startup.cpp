#include "shell/startup.h"

#include <cstdint>
#include <string>

#include "frontends/default_backend.h"
#include "screen/backend.h"
#include "screen/console.h"
#include "os/files.h"
#include "screen/frames.h"
#include "os/message_text.h"
#include "os/program_end.h"
#include "navigation/navigation.h"
#include "shell/command_line.h"
#include "shell/course.h"
#include "shell/main_screen.h"
#include "shell/session.h"
#include "tools/tool_forms.h"
#include "universe/planet_table.h"

namespace {

// Binds a data file to its full path when it can be opened; notes its
// absence otherwise, and on standard error which file it is and why (the
// screen's line names neither).
void BindDataFile(const char* name, std::string& binding) {
  const std::string path = ExpandPath(name);
  const FileProbe probe = ProbeFile(path);
  if (probe.IsRegularFile()) {
    binding = path;
    return;
  }
  Session.FilesMissing = true;
  NoteOnStandardError("Cat's-Claw: data file " + EscapedForMessage(path) +
                      " counted as missing: " + probe.Reason());
}

// One pass of the main loop: the entry of the field ActiveField names, and
// after the fourth field the route and the wait for the next key.
void RunMainLoopPass() {
  const int field = Session.ActiveField;
  EditMainField(field);
  if (field < 4) {
    // The entry may have moved ActiveField (F1 to F4); the advance counts
    // from where it left it.
    Session.ActiveField = static_cast<int16_t>(Session.ActiveField + 1);
    return;
  }
  Session.ActiveField = 1;
  PlotMainRoute();
  // The route stays until a key is there; that key is left for the next
  // entry on field 1.
  WaitUntilKeyAvailable();
  ShowMainScreen();
}

}  // namespace

int RunProgramWithConsole(int argc, char** argv) {
  InitConsole();
  ClearWindow();

  Session = ShellSession{};

  BindDataFile("xyplan.dat", PlanetCoordinateFilePath);
  BindDataFile("catsclaw.dat", JumpVectorFilePath);
  BindDataFile("planet.nm", PlanetNameFilePath);

  const bool commandLineTaken = argc <= 1 || ReadCommandLine(argc, argv);
  if (Session.FilesMissing) Session.Leave = true;

  if (!Session.Leave) {
    LoadPlanetTable();
    SetBackground(Black);
    ClearWindow();
    SetTextColour(Yellow);
    Course.NegativeX = false;
    Course.NegativeY = false;
    Course.DestinationY = 0;
    Course.DestinationX = 0;
    Course.LocationX = 0;
    Course.LocationY = 0;
    DrawMainPanel();
    ShowMainScreen();
    Session.ActiveField = 1;
  }

  while (!Session.Leave) RunMainLoopPass();

  SetWindow(1, 1, ScreenColumns, ScreenRows);
  SetTextColour(LightGrey);
  SetBackground(Black);
  if (Session.FilesMissing) {
    WriteLn("One or more datafiles are missing!");
    MarkMessageAtEnd();
  }
  // A script must tell a program that never started from a finished run.
  EndProgram(Session.FilesMissing || !commandLineTaken ? StartRefusedStatus : 0);
}

int RunCatsClaw(int argc, char** argv) {
  // Before any file is opened: none of them may become standard output or
  // error, where the final screen and the error line would be written.
  OpenClosedStandardDescriptors();
  // --terminal-colours before the other parameters: the terminal's own
  // palette, not the DOS colours.
  if (argc > 1 && std::string(argv[1]) == "--terminal-colours") {
    KeepTerminalPalette();
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  InstallDefaultBackend();
  return RunProgramWithConsole(argc, argv);
}
